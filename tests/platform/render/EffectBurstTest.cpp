// A burst keeps each particle's heading from its birth: drawn every frame or only once, with its
// settings changed in between or not, its particles stand where a fresh burst's would.
#include "platform/render/EffectBurst.h"
#include "platform/object/GameObject.h"
#include "platform/render/DrawList.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class EffectBurstTest : public testing_support::EngineTest {
protected:
    EffectBurst* Burst(bool loop) {
        auto* burst = GameObject::Create("Fx")->AddComponent<EffectBurst>();
        burst->count = 7;
        burst->lifetime = 0.5f;
        burst->gravity = 3;
        burst->loop = loop;
        return burst;
    }
    static std::vector<ParticleDraw> Particles(const EffectBurst& burst, double time) {
        DrawList list;
        burst.Draw(time, Matrix4(1), list);
        return list.particles();
    }
    static void ExpectSame(const std::vector<ParticleDraw>& a, const std::vector<ParticleDraw>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << i;
            EXPECT_EQ(a[i].size, b[i].size) << i;
            EXPECT_EQ(a[i].color, b[i].color) << i;
        }
    }
};

TEST_F(EffectBurstTest, ParticlesDrawnEveryFrameStandWhereAFreshBurstsWould) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "single");
        EffectBurst* watched = Burst(loop);
        // Looping particles are renewed several times over these frames; a single burst lives 0.5 s.
        const double end = loop ? 2.2 : 0.4;
        for (double t = 0; t < end; t += 1.0 / 60)
            Particles(*watched, t);
        ASSERT_EQ(Particles(*watched, end).size(), 7u);
        ExpectSame(Particles(*watched, end), Particles(*Burst(loop), end));

        // Each setting a heading depends on, changed between frames.
        double t = end;
        for (auto change : {+[](EffectBurst& b) { b.speed = 5; }, +[](EffectBurst& b) { b.upward = 0.9f; },
                            +[](EffectBurst& b) { b.count = 3; }}) {
            change(*watched);
            EffectBurst* fresh = Burst(loop);
            fresh->speed = watched->speed;
            fresh->upward = watched->upward;
            fresh->count = watched->count;
            t += 0.02;
            ExpectSame(Particles(*watched, t), Particles(*fresh, t));
        }
    }
}

} // namespace
