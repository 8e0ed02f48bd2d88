// Saved window bounds brought within reach of the user.
#include <gtest/gtest.h>

#include <QRect>

#include "platform/Placement.h"

namespace {

const QRect kPrimary(0, 0, 1600, 1000);
// It spans x from 1600 to 2879 and y from 200 to 999, so its top edge is lower than that of the
// first screen.
const QRect kRight(1600, 200, 1280, 800);  // a second screen, lower

struct Case {
    const char* name;
    QRect saved;
    QRect expected;
};

TEST(ReachableFrame, KeepsReachableBoundsAndMendsTheRest)
{
    // Bounds move no further than needed: at -300 a width of 400 still leaves 100 pixels to grab,
    // so they stay. The frame far to the right lands in the corner of the second screen, at 1600 +
    // 1280 - 400 = 2480 and 200 + 800 - 400 = 600. Oversized frames shrink to the screen.
    const Case cases[] = {
        {"inside", {10, 10, 400, 400}, {10, 10, 400, 400}},
        {"partly off the left, title bar grabbable", {-300, 50, 400, 400}, {-300, 50, 400, 400}},
        {"on the second screen", {1700, 300, 400, 400}, {1700, 300, 400, 400}},
        {"title bar above the screen", {10, -15, 400, 400}, {10, 0, 400, 400}},
        {"title bar above the second screen", {2000, 150, 400, 400}, {2000, 200, 400, 400}},
        {"far off to the right", {30000, 20000, 400, 400}, {2480, 600, 400, 400}},
        {"left of every screen", {-5000, 100, 400, 400}, {0, 100, 400, 400}},
        {"taller than the screen", {10, 10, 400, 99999}, {10, 0, 400, 1000}},
        {"wider than the screen", {100, 10, 90000, 300}, {0, 10, 1600, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ReachableFrame(c.saved, {kPrimary, kRight}), c.expected) << c.name;
}

TEST(ReachableFrame, NoScreenLeavesTheBounds)
{
    EXPECT_EQ(platform::ReachableFrame(QRect(-9, -9, 5, 5), {}), QRect(-9, -9, 5, 5));
}

}  // namespace

// GoogleTest finds this through the namespace of QRect, the global one; inside the unnamed
// namespace above it would not be found.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
