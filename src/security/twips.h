#pragma once

namespace security {

// Window measures are kept in twips, 15 to a pixel at 96 dots per inch.
constexpr int twips(int value)
{
    return value / 15;
}

}  // namespace security
