#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace shell {

struct Favourite {
    QString key;
    QString text;
    QString image;
    std::int64_t sortId = 0;
};

// A user's favourites in the company database (table favourites).
class FavouritesStore {
public:
    explicit FavouritesStore(db::Connection& connection) : connection_(connection) {}

    // Adds the item at the end of the user's list, under the next sort
    // number; returns that number.
    std::int64_t add(const QString& user, const QString& key, const QString& text, const QString& image);
    // Every favourite of the user under that key.
    void remove(const QString& user, const QString& key);
    // In the user's order.
    std::vector<Favourite> list(const QString& user);

private:
    db::Connection& connection_;
};

}  // namespace shell
