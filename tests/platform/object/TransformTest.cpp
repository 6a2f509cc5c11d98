// Placement through the parent chain: reparenting and turning about a point, and world values read
// after writes anywhere in a hierarchy (the node, an ancestor, its parent): every node's world values
// match the chain of local values at once.
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRevision.h"
#include "support/EngineFixture.h"

#include <cstring>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// World placement is tested against an independent calculation: ChainMatrix and ChainRotation walk
// from a node up to its root using local values alone, so a stale world value in the engine cannot
// hide in the expected result. WorldPoseTest builds a five-node tree, and ExpectCurrent compares
// the reads of all five with that calculation after each write in a list. Reads matter as much as
// writes here, since they decide which nodes are up to date when the next write lands; adding or
// dropping a read changes what a test covers. The writes build on one another, so their order
// matters too.
class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({10, 0, 5});
    b->transform()->SetParent(a->transform());
    EXPECT_TRUE(Approximately(b->transform()->position(), Vector3(10, 0, 5)));
    // +90 about y takes local +z to world +x, so world +z is local -x.
    EXPECT_TRUE(Approximately(b->transform()->localPosition(), Vector3(-5, 0, 0)));

    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform()->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndHeading) {
    Transform* t = GameObject::Create("runner")->transform();
    t->SetPosition({5, 0, 10});
    // The offset from the pivot is (5, 0, 0); +90 about y takes +x to -z, so it becomes (0, 0, -5)
    // and the runner lands at (0, 0, 5). The heading turns by the same 90 degrees from zero.
    t->RotateAround({0, 0, 10}, Vec3::up, 90);
    EXPECT_TRUE(Approximately(t->position(), Vector3(0, 0, 5)));
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
}

// The world matrix straight from the locals, root first.
Matrix4 ChainMatrix(const Transform& t) {
    // The recursion ends at the node without a parent. For the arm at the start: its local (0, 1,
    // 4), turned 30 degrees about y, is (2, 1, 3.464), and adding the root's (1, 2, 3) gives (3,
    // 3, 6.464).
    const Matrix4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? ChainMatrix(*t.parent()) * local : local;
}

// Multiplies the local rotations alone instead of extracting a rotation from ChainMatrix: with the
// arm scaled (2, 1, 0.5) and a turned hand below it, the matrix holds shear and is no longer a
// rotation times a scale.
Quaternion ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class WorldPoseTest : public testing_support::EngineTest {
protected:
    WorldPoseTest() {
        // Parents come first, because each pointer is handed to the nodes below it. The other node
        // is a second branch, which writes to the arm must leave alone.
        root = Node("root", nullptr, {1, 2, 3}, {0, 30, 0}, {1, 1, 1});
        arm = Node("arm", root, {0, 1, 4}, {10, 0, 20}, {2, 1, 0.5f});
        hand = Node("hand", arm, {1, 0, 0}, {0, 45, 0}, {1, 1, 1});
        finger = Node("finger", hand, {0, 0, 2}, {0, 0, 90}, {1, 3, 1});
        other = Node("other", root, {-3, 0, 0}, {0, -60, 0}, {0.5f, 0.5f, 0.5f});
    }
    Transform* Node(const char* name, Transform* parent, Vector3 p, Vector3 e, Vector3 s) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(p);
        t->SetLocalEulerAngles(e);
        t->SetLocalScale(s);
        return t;
    }
    std::vector<Transform*> All() const { return {root, arm, hand, finger, other}; }
    // Reads each node in several ways, which also leaves all five freshly read before the next
    // write. It checks that world and local values agree, not that a write put the node where it
    // was told to.
    void ExpectCurrent(const std::string& after) {
        for (Transform* t : All()) {
            const std::string what = after + ": " + t->gameObject()->name();
            const Matrix4 chain = ChainMatrix(*t);
            ExpectNear(t->position(), Vector3(chain[3]), what + " position");
            ExpectNear(t->TransformPoint({1, -2, 0.5f}), Vector3(chain * Vector4(1, -2, 0.5f, 1)),
                       what + " point");
            const Quaternion rotation = ChainRotation(*t);
            // q and -q are the same rotation, so the absolute value of the dot product is compared
            // with 1.
            EXPECT_GT(std::abs(glm::dot(t->rotation(), rotation)), 1 - 1e-5f) << what << " rotation";
            ExpectNear(t->forward(), rotation * Vec3::forward, what + " forward");
            // The expected scale is the plain product of the local scales, axis by axis, whatever
            // the rotations between: the finger starts at (2, 1, 0.5) * (1, 3, 1) = (2, 3, 0.5).
            Vector3 scale = t->localScale();
            for (const Transform* up = t->parent(); up; up = up->parent())
                scale *= up->localScale();
            ExpectNear(t->lossyScale(), scale, what + " scale");
        }
    }

    Transform *root, *arm, *hand, *finger, *other;
};

TEST_F(WorldPoseTest, EveryWriteIsSeenByTheNextReadThroughoutTheSubtree) {
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"root moved",
         [this] {
             root->SetLocalPosition({5, 0, -1});
         }},
        {"arm turned",
         [this] {
             arm->SetLocalRotation(Euler({0, 90, 0}));
         }},
        {"arm scaled unevenly",
         [this] {
             arm->SetLocalScale({1, 4, 2});
         }},
        {"finger put in world",
         [this] {
             finger->SetPosition({7, 7, 7});
         }},
        {"hand turned in world",
         [this] {
             hand->SetRotation(Euler({30, 0, 10}));
         }},
        {"hand rotated on itself",
         [this] {
             hand->Rotate({0, 15, 0});
         }},
        {"arm rotated about an axis in world", [this] { arm->Rotate(Vec3::right, 25, Space::World); }},
        {"hand translated",
         [this] {
             hand->Translate({0, 0, 1});
         }},
        {"root rotated around a point",
         [this] {
             root->RotateAround({1, 0, 1}, Vec3::up, 40);
         }},
        {"finger looks at the other", [this] { finger->LookAt(*other); }},
        {"euler angles set",
         [this] {
             other->SetLocalEulerAngles({0, 0, 45});
         }},
        {"finger moved to the other, staying put", [this] { finger->SetParent(other); }},
        {"hand moved to the root, keeping its locals", [this] { hand->SetParent(root, false); }},
        {"arm made a root", [this] { arm->SetParent(nullptr); }},
        {"hand under the arm again", [this] { hand->SetParent(arm, false); }},
        {"arm moved back under the root", [this] { arm->SetParent(root); }},
        {"root moved again",
         [this] {
             // By now arm and other hang from the root, hand from arm and finger from other, so
             // this one write moves all five nodes.
             root->SetPositionAndRotation({0, 1, 0}, Euler({0, 180, 0}));
         }},
    };
    ExpectCurrent("start");
    for (const auto& w : writes) {
        w.write();
        ExpectCurrent(w.name);
    }
}

TEST_F(WorldPoseTest, AParentsWriteReachesAChildReadBeforeAndAChildMadeAfter) {
    const Vector3 before = finger->position();
    // The root has no parent, so +10 in its local y is +10 in world y for the finger three levels
    // below.
    root->SetLocalPosition(root->localPosition() + Vector3(0, 10, 0)); // nothing between has been read
    ExpectNear(finger->position(), before + Vector3(0, 10, 0), "finger");
    Transform* late = Node("late", finger, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    ExpectNear(late->position(), finger->position(), "a child at the origin of a read parent");
    arm->SetLocalPosition(arm->localPosition() + Vector3(1, 0, 0));
    ExpectNear(late->position(), Vector3(ChainMatrix(*late)[3]), "the new child after its grandparent moved");
    // No tolerance here: the position and the matrix's translation column must be equal exactly.
    EXPECT_EQ(Vector3(finger->localToWorldMatrix()[3]), finger->position());
}

// Each part of a world pose is refreshed on its own when read alone. Two copies of one chain take
// the same writes; one reads a single part after each (a different one each time, so that parts go
// stale in every combination), the other the whole matrix first. They must agree to the bit.
TEST_F(WorldPoseTest, APartReadAloneHasTheBitsOfTheWholePose) {
    Transform* twin[3];
    twin[0] = Node("root'", nullptr, {1, 2, 3}, {0, 30, 0}, {1, 1, 1});
    twin[1] = Node("arm'", twin[0], {0, 1, 4}, {10, 0, 20}, {2, 1, 0.5f});
    twin[2] = Node("hand'", twin[1], {1, 0, 0}, {0, 45, 0}, {1, 1, 1});
    Transform* chain[3] = {root, arm, hand};
    // Each write takes the array as an argument, so one lambda serves both copies and they get the
    // same values.
    const std::function<void(Transform* const*)> writes[] = {
        [](Transform* const* c) {
            c[0]->SetLocalPosition({5, 0, -1});
        },
        [](Transform* const* c) {
            c[1]->SetLocalRotation(Euler({0, 90, 0}));
        },
        [](Transform* const* c) {
            c[1]->SetLocalScale({1, 4, 2});
        },
        [](Transform* const* c) {
            c[2]->SetPosition({7, -7, 7});
        },
        [](Transform* const* c) {
            c[0]->SetLocalEulerAngles({15, 0, 5});
        },
        [](Transform* const* c) {
            c[2]->LookAt({0, 3, 0});
        },
        [](Transform* const* c) {
            c[1]->SetLocalPosition({-2, 0, 1});
        },
    };
    // Stricter than ==, as 0 and -0 differ in their bits. Both arguments must have one type, since
    // the size is taken from the first.
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    int step = 0;
    for (const auto& write : writes) {
        write(chain);
        write(twin);
        for (int i = 0; i < 3; ++i) {
            const Transform& full = *twin[i];
            // Has to come before the twin's rotation and scale are read below; otherwise both
            // sides would be reading parts alone.
            const Matrix4 matrix = full.localToWorldMatrix();
            const Transform& part = *chain[i];
            const std::string what = "write " + std::to_string(step) + ", node " + std::to_string(i);
            // After write 0 the three nodes give position, rotation and scale in turn; after write
            // 1, rotation, scale and position. Over seven writes each node is asked for each part
            // at least twice.
            switch ((step + i) % 3) {
            case 0:
                EXPECT_TRUE(same(part.position(), Vector3(matrix[3]))) << what << " position";
                break;
            case 1:
                EXPECT_TRUE(same(part.rotation(), full.rotation())) << what << " rotation";
                break;
            case 2:
                EXPECT_TRUE(same(part.lossyScale(), full.lossyScale())) << what << " scale";
                break;
            }
        }
        ++step;
    }
    // After the last write each chain node was asked for a single part, so the whole matrix is now
    // built on top of that.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(same(chain[i]->localToWorldMatrix(), twin[i]->localToWorldMatrix()));
        EXPECT_TRUE(same(chain[i]->worldToLocalMatrix(), glm::inverse(twin[i]->localToWorldMatrix())));
    }
}

// A read node whose children are all stale leaves them unmarked when it moves, unless one of them
// is an interface node: its move is an interface change, read or not.
TEST_F(TransformTest, MovingAParentOfAnUnreadInterfaceNodeIsAnInterfaceChange) {
    Transform* holder = GameObject::Create("holder")->transform();
    Transform* label = GameObject::Create("label", holder)->transform();
    label->MarkInterfaceNode();
    EXPECT_EQ(holder->position(), Vector3(0, 0, 0));
    holder->SetLocalPosition({1, 0, 0});             // marks the label, which nothing has read
    EXPECT_EQ(holder->position(), Vector3(1, 0, 0)); // and nothing below has read since
    // Taken after the holder was read again and while the label is still unread, so only the
    // coming write can account for a change.
    const uint64_t before = InterfaceRevision::Current();
    holder->SetLocalPosition({2, 0, 0});
    EXPECT_NE(InterfaceRevision::Current(), before);
    EXPECT_EQ(label->position(), Vector3(2, 0, 0));
}

} // namespace
