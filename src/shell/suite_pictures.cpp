/*
 * Supplies pictures in two ways: the logo is painted from shapes scaled to the size asked for, and
 * icons are looked up by key in a fixed table that leads to the standard icons of the
 * application's style. A separate list gives the large icons' keys in mixed case, which the lookup
 * accepts because it lowers a key first. Both picture functions need the QApplication to exist.
 */
#include "shell/suite_pictures.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>

namespace shell {

QPixmap suiteLogo(int size)
{
    QPixmap logo(size, size);
    // A new pixmap has undefined pixels, which would otherwise show in the corners outside the
    // rounded square.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    // The default pen would draw an outline around the square.
    painter.setPen(Qt::NoPen);
    // The measures are fractions of the size, so the proportions hold at any size: at 96 the
    // corner radius is 16. Dividing by 6.0 keeps the fraction for sizes that 6 does not divide.
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    // A kestrel's wing: two strokes meeting at the body.
    QPen wing(QColor(0xf2, 0xa9, 0x00), size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(wing);
    // At size 96 the body lies at (48, 59.52) and the wing tips at (14.4, 28.8) and (81.6, 28.8).
    const QPointF body(size * 0.5, size * 0.62);
    // The strokes are two separate lines, so it is the round caps at their shared end that close
    // the joint.
    painter.drawLine(QPointF(size * 0.15, size * 0.3), body);
    painter.drawLine(body, QPointF(size * 0.85, size * 0.3));
    // Painted last, so that the white stroke lies over the joint.
    painter.setPen(QPen(Qt::white, size / 14.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(body, QPointF(size * 0.5, size * 0.85));
    return logo;
}

QIcon pictureFor(const QString& key)
{
    // Keys must be written in lower case here, since the lookup lowers the key it is given; an
    // entry with a capital would never match. Keys may share a picture, as "head" and "home" do.
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("main"), QStyle::SP_ComputerIcon},
        {QStringLiteral("admin"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("info"), QStyle::SP_FileIcon},
        {QStringLiteral("control"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("entry"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("entry1"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("entry2"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("edit"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("periodic"), QStyle::SP_BrowserReload},
        {QStringLiteral("posting"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("fr"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("print"), QStyle::SP_FileDialogListView},
        {QStringLiteral("setup"), QStyle::SP_FileDialogListView},
        {QStringLiteral("setup1"), QStyle::SP_DesktopIcon},
        {QStringLiteral("setupold"), QStyle::SP_DesktopIcon},
        {QStringLiteral("head"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("folder"), QStyle::SP_DirClosedIcon},
        {QStringLiteral("open"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("user"), QStyle::SP_DialogYesButton},
        {QStringLiteral("users"), QStyle::SP_DialogYesToAllButton},
        {QStringLiteral("newmsn"), QStyle::SP_FileDialogStart},
        {QStringLiteral("msn"), QStyle::SP_FileIcon},
        {QStringLiteral("fav"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("new"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("bk"), QStyle::SP_DirIcon},
        {QStringLiteral("jv"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("import"), QStyle::SP_ArrowDown},
        {QStringLiteral("export"), QStyle::SP_ArrowUp},
    };
    // "NewMSN" finds "newmsn" this way.
    const auto found = pictures.constFind(key.toLower());
    // An unknown or empty key gets the plain file icon. The style is asked at each call, so icons
    // fetched after a change of style come from the new one.
    return QApplication::style()->standardIcon(found == pictures.constEnd() ? QStyle::SP_FileIcon : *found);
}

const QStringList& largeIconKeys()
{
    // Each key, once lowered, has an entry in pictureFor's table; a new one without an entry would
    // show the file icon.
    static const QStringList keys = {
        QStringLiteral("User"),     QStringLiteral("Users"),  QStringLiteral("NewMSN"), QStringLiteral("Entry2"),
        QStringLiteral("Print"),    QStringLiteral("Posting"), QStringLiteral("FR"),    QStringLiteral("Import"),
        QStringLiteral("Fav"),      QStringLiteral("New"),    QStringLiteral("Home"),   QStringLiteral("SetupOld"),
        QStringLiteral("Setup1"),   QStringLiteral("BK"),     QStringLiteral("JV"),     QStringLiteral("MSN"),
        QStringLiteral("Setup"),    QStringLiteral("Entry"),  QStringLiteral("Entry1"), QStringLiteral("Export"),
    };
    return keys;
}

}  // namespace shell
