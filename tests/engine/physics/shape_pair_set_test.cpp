// The shape-pair set of the kinematic contact pass agrees with std::set through long runs of
// inserts and erases (erasing shifts entries back, the part most likely to lose one).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ShapePairSet.h"

namespace hl::test {
namespace {

using Pair = std::pair<const b2Fixture*, const b2Fixture*>;

Pair Ordered(const b2Fixture* f, const b2Fixture* g) { return f < g ? Pair{f, g} : Pair{g, f}; }

}  // namespace

TEST(ShapePairSetTest, AgreesWithAnOrderedSetThroughInsertsAndErases) {
    // Addresses only: the set never reads a shape. A few shapes give long probe runs and many
    // collisions; many shapes make the table grow.
    struct Case {
        int shapes;
        int operations;
    };
    for (Case c : {Case{6, 2000}, Case{40, 20000}, Case{400, 60000}}) {
        std::vector<b2Fixture*> shapes;
        alignas(8) static char arena[400 * sizeof(void*) * 8];
        for (int i = 0; i < c.shapes; ++i)
            shapes.push_back(reinterpret_cast<b2Fixture*>(arena + i * sizeof(void*) * 8));
        std::mt19937 random(1234);
        std::uniform_int_distribution<int> pick(0, c.shapes - 1), action(0, 2);
        ShapePairSet set;
        std::set<Pair> expected;
        for (int op = 0; op < c.operations; ++op) {
            b2Fixture* f = shapes[pick(random)];
            b2Fixture* g = shapes[pick(random)];
            if (f == g) continue;
            int a = action(random);
            if (a == 0) {
                set.Insert(f, g);
                expected.insert(Ordered(f, g));
            } else if (a == 1) {
                set.Erase(g, f);  // either order names the same pair
                expected.erase(Ordered(f, g));
            }
            ASSERT_EQ(set.Contains(g, f), expected.count(Ordered(f, g)) == 1)
                << c.shapes << " shapes, operation " << op;
            ASSERT_EQ(set.size(), expected.size());
        }
        for (int i = 0; i < c.shapes; ++i)
            for (int j = i + 1; j < c.shapes; ++j)
                ASSERT_EQ(set.Contains(shapes[i], shapes[j]),
                          expected.count(Ordered(shapes[i], shapes[j])) == 1);
        set.Clear();
        EXPECT_FALSE(set.Contains(shapes[0], shapes[1]));
        EXPECT_EQ(set.size(), 0u);
    }
}

}  // namespace hl::test
