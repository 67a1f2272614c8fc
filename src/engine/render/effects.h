#pragma once
// Things drawn as camera-facing geometry: particles, trails, lines, billboards and bars.

#include <vector>

#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/draw_collector.h"
#include "engine/render/visual.h"

namespace eng {

/// Sparks, smoke, dust, splashes and rain: round or square dots, or streaks along their flight, thrown from the
/// transform along its forward.
class ParticleSystem final : public Visual {
public:
    bool playOnStart = true;
    bool loop = true;
    float duration = 1;  ///< Seconds of emission a cycle.
    float rate = 20;     ///< Particles a second while emitting.
    int burst = 0;       ///< Particles at the start of each cycle.
    int maxParticles = 200;
    float lifetime = 1;      ///< Seconds.
    float speed = 3;         ///< Metres a second at birth.
    float spread = 25;       ///< Degrees off forward.
    float gravity = 0;       ///< Multiplies 9.81 m/s² downward.
    float drag = 0;          ///< Speed lost, per second.
    float startSize = 0.3f;  ///< Metres.
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool soft = true;  ///< Round dots; false: squares.
    /// Above 0 each particle is a streak from where it is back to where it was this many seconds ago (rain, sparks);
    /// its width is the particle's size.
    float streakSeconds = 0;
    bool additive = false;
    bool worldSpace = true;  ///< Particles stay where they were born when the emitter moves.

    void Play();
    /// Stops emitting; living particles fade out.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    void Collect(DrawCollector& out) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float rotation;
    };
    void Spawn();
    void Simulate(float dt);

    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
};

/// A ribbon left behind a moving transform, fading over `time`.
class TrailRenderer final : public Visual {
public:
    float time = 0.5f;               ///< Seconds a point lives.
    float minVertexDistance = 0.1f;  ///< Metres between recorded points.
    float startWidth = 0.2f;         ///< At the head, metres.
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    bool additive = false;

    void Clear() { points_.clear(); }
    int pointCount() const { return int(points_.size()); }

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;

protected:
    void Collect(DrawCollector& out) override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;
    std::vector<Vec3> scratch_;
};

/// A line through points, turned toward the camera (ropes, aim lines, lasers).
class LineRenderer final : public Visual {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  ///< Otherwise the points are in the transform's space.
    float startWidth = 0.05f;   ///< Metres.
    float endWidth = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool additive = false;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(size_t(std::max(0, count)), Vec3(0)); }
    /// Out-of-range indexes are ignored.
    void SetPosition(int index, Vec3 position);

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;

protected:
    void Collect(DrawCollector& out) override;

private:
    std::vector<Vec3> scratch_;
};

/// A flat picture that always faces the camera (a glow, a marker, a far tree).
class Billboard final : public Visual {
public:
    Vec2 size{1, 1};  ///< Metres.
    Color color{1, 1, 1, 1};
    bool soft = false;  ///< A round glow rather than a square.
    bool additive = false;

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;

protected:
    void Collect(DrawCollector& out) override;
};

/// A bar over something in the world (an enemy's health), facing the camera, filled from the left.
class WorldBar final : public Visual {
public:
    float fill = 1;       ///< 0..1.
    Vec2 size{1, 0.12f};  ///< Metres.
    Color fillColor{0.9f, 0.2f, 0.2f, 1};
    Color backColor{0, 0, 0, 0.55f};

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;

protected:
    void Collect(DrawCollector& out) override;
};

}  // namespace eng
