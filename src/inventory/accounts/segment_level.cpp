/*
 * Builds a segment level's captions, table and column names from one link, with digits one higher:
 * link 1 gives ICSEG2, and its mask has two groups.
 */
#include "inventory/accounts/segment_level.h"

namespace inventory {

std::optional<SegmentLevel> segmentLevel(int link)
{
    static const QString masks[] = {"##", "##-##", "##-##-##"};
    if (link < 0 || link > 2)
        return std::nullopt;
    const QString digit = QString::number(link + 1);
    return SegmentLevel{"Segment " + digit + ":", masks[link],  "ICSEG" + digit,         "Seg" + digit + "ID",
                        "Seg" + digit + "Name",   "Segment " + digit + " Codes", "ICSeg" + digit};
}

}  // namespace inventory
