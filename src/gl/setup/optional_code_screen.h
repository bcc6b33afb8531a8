#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QLineEdit;
class QPushButton;

namespace gl {

// The optional analysis codes of the accounts (ctlGLOpt).
class OptionalCodeScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit OptionalCodeScreen(QWidget* parent = nullptr);

    QLineEdit* txtOptID;
    QPushButton* cmdFind;
    QLineEdit* txtOptName;

    // The number the box begins with, "1.5" as 1 ("07" 7, "ab" none).
    widgets::SetupKey key() const override;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    void find();

    finder::Finder finder_;
};

}  // namespace gl
