// The headings of the lotteries' games (GBK).
#include "enginebase/Lottery.h"

constexpr char SuperLottoHeading[] = "\r\n【超级大乐透】\r\n";
// As the digit heading below it needs no leading break, since the zone lines printed before it
// already end with an empty line.
constexpr char SevenStarHeading[] = "【七星彩、排列三、排列五】(每个位上的数)\r\n";
constexpr char Pick5of22Heading[] = "【22选5】\r\n";
constexpr char Pick7of29Heading[] = "【29选7】\r\n";
constexpr char DoubleColourHeading[] = "\r\n【双色球】\r\n";
constexpr char ThreeDHeading[] = "【3D】(每个位上的数)\r\n";
constexpr char SevenHappyHeading[] = "【七乐彩】\r\n";

// AppendZoneGames splits one list by these values: numbers up to FrontLast print unchanged, higher
// ones less FrontLast, so FrontLast + 1 appears as 1 in the back zone.
constexpr report::ZoneGames SuperLottoGames {.Heading = SuperLottoHeading,
                                             .FrontLabel = "  前区：",
                                             .BackLabel = "  后区：",
                                             .FrontLast = SuperLottoFrontLast,
                                             .DigitHeading = SevenStarHeading};
