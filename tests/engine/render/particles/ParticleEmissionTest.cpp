/*
 * Checks when a ParticleSystem gives birth to particles, when they die, and how it moves between
 * playing, paused and stopped. Play only starts the cycle; particles appear once time advances,
 * through engine ticks (Frames) or a direct Simulate, while Emit adds them without a cycle.
 * Expected counts follow from rates, burst times and lifetimes at 60 frames per second. Frame
 * counts are chosen to fall shortly before and after the moment of interest, so rounding does not
 * decide a result.
 */
#include <algorithm>

#include "tests/engine/render/particles/ParticleFixture.h"

namespace rg::test {

TEST_F(ParticleFixture, BurstSpawnsItsCountAndParticlesDieOnTime) {
    Burst(30);
    ps->startLifetime = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // emission happens in the simulation
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    Frames(27);  // 28 frames: 0.467 s lived
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    Frames(3);  // 31 frames: 0.517 s
    EXPECT_EQ(ps->particleCount(), 0);
    // Still inside its one-second cycle: nothing more to emit, but it runs on.
    EXPECT_TRUE(ps->isPlaying());
    // 61 frames in all, past the one-second cycle. The system stops once the cycle is over and no
    // particle is left.
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, RandomLifetimesAndBurstCountsStayInTheirRanges) {
    ParticleBurst b;
    b.minCount = 5;
    b.maxCount = 8;
    ps->emission.bursts = {b};
    ps->startLifetime = {0.25f, 0.75f};
    ps->looping = true;
    ps->duration = 0.1f;
    ps->Play();
    // Both start outside the possible range, so the first step replaces them.
    int minSeen = 1000, maxSeen = 0;
    for (int i = 0; i < 60; ++i) {
        ps->Simulate(0.1f);  // one cycle, one burst, per step
        for (const Particle& p : ps->particles()) {
            EXPECT_GE(p.lifetime, 0.25f);
            EXPECT_LE(p.lifetime, 0.75f);
            // Strictly less: a particle that reaches its lifetime is removed within the same step.
            EXPECT_LT(p.age, p.lifetime);
        }
        minSeen = std::min(minSeen, ps->particleCount());
        maxSeen = std::max(maxSeen, ps->particleCount());
    }
    // At most 8 per burst, at most 8 bursts alive (0.75 s / 0.1 s).
    EXPECT_GT(minSeen, 0);
    EXPECT_LE(maxSeen, 8 * 8);
}

TEST_F(ParticleFixture, BurstCountIsDrawnBetweenMinAndMaxInclusive) {
    ParticleBurst b;
    b.minCount = 2;
    b.maxCount = 4;
    // Indexed by the count itself, so slots 0 and 1 stay unused.
    std::vector<int> seen(5, 0);
    // With 200 draws, it is practically impossible for one of three possible counts never to turn
    // up.
    for (int i = 0; i < 200; ++i) {
        ps->emission.bursts = {b};
        ps->Play();
        // Play restarts the cycle but keeps living particles, so the previous round's must be
        // cleared for the count to be that of one burst.
        ps->Clear();
        ps->Simulate(0.01f);
        const int n = ps->particleCount();
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
        ++seen[size_t(n)];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
}

TEST_F(ParticleFixture, RateOverTimeEmitsItsCountInOneSecond) {
    struct Case {
        float rate;
        int expected;
    };
    // Fractions are carried, not rounded up: 7.5 per second has completed only 7 births after one
    // second.
    for (const Case k : {Case{10, 10}, {30, 30}, {7.5f, 7}, {60, 60}, {1, 1}}) {
        // Removes the previous case's particles and ends its cycle, so each rate is counted from
        // zero.
        ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
        ps->emission.rateOverTime = k.rate;
        ps->duration = 5;
        ps->Play();
        Frames(60);
        EXPECT_EQ(ps->particleCount(), k.expected) << "rate " << k.rate;
    }
}

TEST_F(ParticleFixture, OneLongStepSpreadsBirthsAcrossIt) {
    ps->emission.rateOverTime = 10;
    ps->duration = 5;
    ps->Play();
    ps->Simulate(1.0f);
    ASSERT_EQ(ps->particleCount(), 10);
    std::vector<float> ages;
    for (const Particle& p : ps->particles()) ages.push_back(p.age);
    std::sort(ages.begin(), ages.end());
    // The first birth comes one full interval after the start, so births fall at 0.1, 0.2 and so
    // on up to 1.0 s. At the end of the step the ages therefore run from 0 to 0.9; births lumped
    // together at one moment would all share one age.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(ages[size_t(i)], 0.1f * float(i), 1e-4f);
}

TEST_F(ParticleFixture, SteadyRateHoldsRateTimesLifetime) {
    ps->emission.rateOverTime = 20;
    ps->startLifetime = 0.5f;
    ps->looping = true;
    ps->Play();
    Frames(120);
    // 20 per second living 0.5 s balance at 10. The tolerance of one allows for a birth and a
    // death falling on different sides of a frame.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleFixture, LoopingRefiresBurstsEveryCycleAndOneShotEndsEmission) {
    Burst(4);
    ps->looping = true;
    ps->duration = 0.5f;
    ps->Play();
    Frames(58);  // 0.97 s: cycles starting at 0 and 0.5 s
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isEmitting());
    // 61 frames are 1.02 s. The particles of all three bursts are still alive, hence 12.
    Frames(3);  // past 1 s: the third cycle's burst
    EXPECT_EQ(ps->particleCount(), 12);

    // A step longer than the cycle still fires each cycle's burst.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->Play();
    ps->Simulate(1.2f);  // cycles at 0, 0.5, 1.0
    EXPECT_EQ(ps->particleCount(), 12);

    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->looping = false;
    ps->emission.bursts.clear();
    Burst(3, 0.5f);  // exactly at the end of a one-shot cycle still fires
    ps->duration = 0.5f;
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 3);
    // A one-shot system stops emitting when its cycle ends, even though its particles are still
    // alive.
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleFixture, RepeatedBurstCyclesFireAtTheirInterval) {
    ParticleBurst b;
    b.minCount = b.maxCount = 2;
    b.time = 0.1f;
    b.cycles = 3;
    b.interval = 0.2f;  // at 0.1, 0.3, 0.5
    ps->emission.bursts = {b};
    ps->Play();
    // The steps end at 0.2, 0.4 and 0.9 s, between or after the burst times, so each of them takes
    // in exactly one burst.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleFixture, StartDelayHoldsEmissionBack) {
    Burst(5);
    ps->startDelay = 0.25f;
    ps->Play();
    // 14 frames are 0.233 s, just short of the delay; 16 are 0.267 s, just beyond it.
    Frames(14);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleFixture, PlayWhilePlayingStartsTheCycleAgain) {
    Burst(5);
    ps->Play();
    Frames(10);
    ps->Play();  // the next shot's flash
    // The cycle is back at its start, so the burst at time 0 fires a second time.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);  // the first flash's particles live on
}

TEST_F(ParticleFixture, StopEndsEmissionAndOptionallyClears) {
    ps->emission.rateOverTime = 30;
    ps->looping = true;
    ps->Play();
    Frames(30);
    const int alive = ps->particleCount();
    // Half a second at 30 per second.
    ASSERT_EQ(alive, 15);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // Playing refers to the emission cycle, alive to the particles that remain; after a plain Stop
    // the two differ.
    EXPECT_TRUE(ps->IsAlive());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), alive);  // they live out their lives
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(30);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, MaxParticlesCapsTheCount) {
    ps->maxParticles = 12;
    Burst(50);
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    // The cap holds for direct emission too: the surplus is dropped and no older particle is
    // pushed out.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleFixture, TimeScaleZeroFreezesUnlessUnscaled) {
    ps->emission.rateOverTime = 20;
    ps->startSpeed = 2;
    ps->looping = true;
    ps->Play();
    Frames(30);
    const int count = ps->particleCount();
    // Both count and position are recorded, because a frozen system must neither emit nor move
    // what it already has.
    const Vec3 first = ps->particles().front().position;
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().position, first);
    ps->useUnscaledTime = true;
    Frames(30);
    EXPECT_GT(ps->particleCount(), count);
}

TEST_F(ParticleFixture, PauseHoldsAndPlayResumes) {
    ps->emission.rateOverTime = 20;
    ps->looping = true;
    ps->Play();
    Frames(30);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Play();
    // Play after Pause continues the cycle from where it was held, whereas Play on a running
    // system restarts it. The half second spent paused does not count.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);  // resumed, not restarted
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleFixture, SeededRunsReplayExactly) {
    auto run = [](uint64_t seed) {
        Engine e;
        // Random numbers come from the engine, so each run creates its own and seeds it before the
        // system draws any.
        e.random().Seed(seed);
        auto* s = CreateObject("Boom")->AddComponent<ParticleSystem>();
        s->shape.type = ParticleShapeType::Sphere;
        s->startSpeed = {1, 6};
        s->startSize = {0.2f, 0.8f};
        s->startLifetime = {1, 2};
        s->startColor = MinMaxColor(Color::Red(), Color(1, 1, 0, 1));
        s->gravityModifier = 0.5f;
        ParticleBurst b;
        b.minCount = 10;
        b.maxCount = 20;
        s->emission.bursts = {b};
        // 40 frames are 0.67 s, less than the shortest lifetime of 1 s, so the whole burst is
        // still there to compare.
        for (int i = 0; i < 40; ++i) e.Tick(kFrame);
        std::vector<ParticleBillboard> out;
        s->GetBillboards(out);
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    // A different burst size already counts as a difference. Positions are compared only when the
    // sizes match, which keeps the index valid in both lists.
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position != c[i].position;
    EXPECT_TRUE(differs);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsWhenTheObjectStartsAndWhenReenabled) {
    auto* auto_ = CreateObject("Flame")->AddComponent<ParticleSystem>();
    auto_->emission.rateOverTime = 0;
    EXPECT_FALSE(auto_->isPlaying());  // waits for the start pass
    Frames(1);
    EXPECT_TRUE(auto_->isPlaying());
    auto_->gameObject().SetActive(false);
    // Deactivating the object stops its system immediately, and activating it plays again without
    // waiting for a tick.
    EXPECT_FALSE(auto_->isPlaying());
    auto_->gameObject().SetActive(true);
    EXPECT_TRUE(auto_->isPlaying());
    EXPECT_FALSE(ps->isPlaying());  // the fixture's system has play on awake off
}

TEST_F(ParticleFixture, ActiveSystemsListsEnabledSystemsInTheOrderTheyWereEnabled) {
    auto* a = CreateObject("a")->AddComponent<ParticleSystem>();
    auto* b = CreateObject("b")->AddComponent<ParticleSystem>();
    GameObject* cObj = CreateObject("c");
    auto* c = cObj->AddComponent<ParticleSystem>();
    using List = std::vector<ParticleSystem*>;
    // No tick has run since the three were added: a system joins the list when it is enabled, not
    // when it starts.
    EXPECT_EQ(ParticleSystem::ActiveSystems(), (List{ps, a, b, c}));
    // Several leave before the list is read again; one comes back, last.
    a->SetEnabled(false);
    ps->SetEnabled(false);
    // Coming back puts a system at the end; it does not regain its old place.
    ps->SetEnabled(true);
    EXPECT_EQ(ParticleSystem::ActiveSystems(), (List{b, c, ps}));
    a->SetEnabled(true);
    // Deactivating the object takes its system off the list just as disabling the component does.
    b->gameObject().SetActive(false);
    EXPECT_EQ(ParticleSystem::ActiveSystems(), (List{c, ps, a}));
    // Disabled, then freed: it leaves once and is not listed after.
    c->SetEnabled(false);
    Destroy(cObj);
    // This system is destroyed while still enabled, the other way of leaving the list. With b
    // inactive, only a remains.
    Destroy(obj);
    Frames(1);
    EXPECT_EQ(ParticleSystem::ActiveSystems(), (List{a}));
}

TEST_F(ParticleFixture, StopActionsRunOnceWhenTheLastParticleDies) {
    Burst(3);
    ps->startLifetime = 0.2f;
    // The cycle ends before the particles do, so the death of the last particle decides when the
    // action runs.
    ps->duration = 0.1f;
    int called = 0;
    ps->stopAction = ParticleStopAction::Callback;
    ps->onStopped = [&] { ++called; };
    ps->Play();
    // 11 frames are 0.183 s and 13 are 0.217 s, on either side of the 0.2 s lifetime.
    Frames(11);
    EXPECT_EQ(called, 0);
    Frames(2);
    EXPECT_EQ(called, 1);
    Frames(30);
    EXPECT_EQ(called, 1);

    ps->stopAction = ParticleStopAction::Destroy;
    ps->Play();
    // The action destroys the object, after which obj and ps must not be used; the Ref can still
    // be asked and turns false.
    Ref<GameObject> ref(obj);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleFixture, AnIdleSystemWakesForEmitAndForAPlayFromItsStopCallback) {
    // The fixture's system has updated once with nothing to do, so it is idle.
    ps->startLifetime = 0.2f;
    ps->Emit(3);
    // Emitted particles are simulated although Play was never called.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(12);
    EXPECT_EQ(ps->particleCount(), 0);  // they aged and died

    // Played again by its own stop action: it goes on emitting.
    Burst(2);
    ps->duration = 0.1f;
    int called = 0;
    ps->stopAction = ParticleStopAction::Callback;
    ps->onStopped = [&] {
        // Only the first call plays again; without this condition the system would restart itself
        // after every stop.
        if (++called == 1) ps->Play();
    };
    ps->Play();
    // Enough for the first burst to die after about 0.2 s, for the callback to play again and for
    // the next burst to appear.
    Frames(14);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ps->particleCount(), 2);  // the second burst
    Frames(14);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, StopActionDisableAfterAnExplicitStop) {
    ps->emission.rateOverTime = 50;
    ps->startLifetime = 0.1f;
    ps->looping = true;
    ps->stopAction = ParticleStopAction::Disable;
    ps->Play();
    Frames(30);
    ps->Stop();
    // The particles still alive hold the action back, so the object stays active right after Stop.
    EXPECT_TRUE(obj->activeSelf());
    // Ten frames are 0.167 s, longer than the 0.1 s lifetime, so the last particle has died and
    // the object is switched off.
    Frames(10);
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace rg::test
