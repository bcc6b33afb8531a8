#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QLineEdit;
class QPushButton;

namespace inventory {

// The areas screen (ctlAreas): the locations screen reduced to a name. Its
// boxes keep the locations screen's names.
class AreaScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit AreaScreen(QWidget* parent = nullptr);

    QLineEdit* txtLocID;
    QPushButton* cmdFind;
    QLineEdit* txtLocName;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    void find();

    finder::Finder finder_;
};

}  // namespace inventory
