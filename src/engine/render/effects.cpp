/*
 * Simulates particles and records trails, and turns both, along with lines, billboards and bars,
 * into geometry for a DrawCollector. State moves on in the update methods: particles in OnUpdate,
 * trail points in OnLateUpdate. Collect then reads that state and builds shapes from it, using the
 * collector's camera axes where it needs them. The worldBounds methods work from the same
 * positions, and the Describe methods bind the public fields to names, units and limits.
 */
#include "engine/render/effects.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// These objects live at namespace scope, so their constructors run during static initialisation,
// without a call from the code below.
ComponentRegistration<ParticleSystem> particleRegistration("ParticleSystem");
ComponentRegistration<TrailRenderer> trailRegistration("TrailRenderer");
ComponentRegistration<LineRenderer> lineRegistration("LineRenderer");
ComponentRegistration<Billboard> billboardRegistration("Billboard");
ComponentRegistration<WorldBar> barRegistration("WorldBar");

constexpr float kGravity = 9.81f;

Color Mix(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

Material::Blend BlendOf(bool additive) {
    return additive ? Material::Blend::Additive : Material::Blend::Transparent;
}

Bounds AroundPoints(std::span<const Vec3> points, float margin) {
    Bounds b = Bounds::Empty();
    for (const Vec3& p : points)
        b.Encapsulate(p);
    // With no points the empty box is returned as it is; the margin goes on when there is
    // something to surround.
    if (!b.empty()) {
        b.min -= Vec3(margin);
        b.max += Vec3(margin);
    }
    return b;
}

}  // namespace

// Particles

void ParticleSystem::Describe(Fields& f) {
    Visual::Describe(f);
    f("playOnStart", playOnStart);
    f("loop", loop);
    // Collect divides by lifetime, and OnUpdate starts a new cycle each time duration has passed,
    // so neither can work with zero.
    f("duration", duration, {.unit = "s", .min = 0.01});
    f("rate", rate, {.unit = "1/s", .min = 0});
    f("burst", burst, {.min = 0});
    f("maxParticles", maxParticles, {.min = 0, .max = 10000});
    f("lifetime", lifetime, {.unit = "s", .min = 0.01});
    f("speed", speed, {.unit = "m/s"});
    f("spread", spread, {.unit = "deg", .min = 0, .max = 180});
    f("gravity", gravity);
    f("drag", drag, {.unit = "1/s", .min = 0});
    f("startSize", startSize, {.unit = "m", .min = 0});
    f("endSize", endSize, {.unit = "m", .min = 0});
    f("startColor", startColor);
    f("endColor", endColor);
    f("soft", soft);
    f("streakSeconds", streakSeconds, {.unit = "s", .min = 0});
    f("additive", additive);
    f("worldSpace", worldSpace);
    f.Method("Play", &ParticleSystem::Play);
    f.Method("Stop", &ParticleSystem::Stop);
    f.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnCreate() {
    castShadows = false;
    // Its own stream, seeded from the world's: the game's random sequence does not depend on how many
    // particles a tier draws.
    random_.Seed(world().random("effects").Next());
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

// The burst and the restart of the cycle happen on the change from stopped to playing. Calling
// this again while playing adds no particles.
void ParticleSystem::Play() {
    if (!playing_) cycleTime_ = 0;
    if (!playing_) Emit(burst);
    playing_ = true;
}

// Drops the fraction of a particle still owed, so a later Play does not inherit it. Living
// particles are left to OnUpdate, which moves them until their lifetime ends.
void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Particles beyond maxParticles are dropped, not queued for later. A count of zero or less does
// nothing, and it works whether or not the system is playing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i)
        Spawn();
}

// The square root evens out the directions over the cone. Rings further from forward cover more
// area, so a plain random tilt would crowd the middle. With a spread of 25 degrees, a random value
// of 0.25 gives a tilt of 12.5.
void ParticleSystem::Spawn() {
    // A direction within `spread` degrees of forward: a random turn about forward, then a tilt away from it.
    float tilt = glm::radians(spread) * std::sqrt(random_.Value());
    float turn = random_.Range(0.0f, 360.0f);
    Vec3 local = Euler(Vec3(0, 0, turn)) * Vec3(std::sin(tilt), 0, std::cos(tilt));
    // World-space particles take the emitter's rotation once, at birth. Local ones stay in its
    // space and are turned by its matrix when drawn, so they follow it.
    Vec3 direction = worldSpace ? transform().rotation() * local : local;
    Particle p;
    p.position = worldSpace ? transform().position() : Vec3(0);
    p.velocity = direction * speed;
    p.age = 0;
    p.rotation = random_.Range(0.0f, 360.0f);
    particles_.push_back(p);
}

void ParticleSystem::OnUpdate() {
    float dt = world().time().deltaTime;
    if (playing_) {
        // Carries fractions of a particle between frames, so the rate holds at any frame time. A
        // rate of 20 at 0.016 s owes 0.32 a frame: the fourth frame reaches 1.28, emits one and
        // keeps 0.28.
        emitDebt_ += rate * dt;
        int count = int(emitDebt_);
        emitDebt_ -= float(count);
        Emit(count);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop) {
                // Subtracting keeps the overshoot, so cycles do not drift: with a duration of 1, a
                // time of 1.01 goes on from 0.01. This happens at most once an update, so a long
                // frame brings one burst, not several.
                cycleTime_ -= duration;
                Emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
    // Outside the playing check, so that particles finish their lives after a stop. Those emitted
    // in this update also take their first step here.
    Simulate(dt);
}

void ParticleSystem::Simulate(float dt) {
    // Gravity points down in the world. For local particles it is turned into the emitter's space,
    // so they still fall downward when the emitter is tilted.
    Vec3 fall = (worldSpace ? Vec3(0, -kGravity * gravity, 0)
                            : transform().InverseTransformDirection(Vec3(0, -kGravity * gravity, 0)));
    // For drag and time of zero or more this stays above 0 and at most 1, so drag slows a particle
    // without reversing it. Drag 4 over 0.5 s keeps a third of the velocity, where 1 - drag * dt
    // would give -1.
    float keep = 1.0f / (1.0f + drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

// The box starts at the emitter, so it has a place even with no particles. The margin is the full
// larger size, which covers a turned square: its corner lies about 0.71 of its size from the
// centre.
Bounds ParticleSystem::worldBounds() const {
    Vec3 origin = transform().position();
    Bounds b{origin, origin};
    const Mat4& m = transform().localToWorld();
    for (const Particle& p : particles_)
        b.Encapsulate(worldSpace ? p.position : Vec3(m * Vec4(p.position, 1)));
    float margin = std::max(startSize, endSize);
    b.min -= Vec3(margin);
    b.max += Vec3(margin);
    return b;
}

void ParticleSystem::Collect(DrawCollector& out) {
    float share = 1;
    if (Renderer* renderer = world().module<Renderer>()) share = renderer->tierSettings().particleShare;
    // Thinning by the tier drops every n-th particle, so the look stays even.
    int stride = share >= 1 ? 1 : std::max(1, int(1.0f / std::max(share, 0.01f) + 0.5f));
    const Mat4& m = transform().localToWorld();
    SpriteShape shape = soft ? SpriteShape::Soft : SpriteShape::Solid;
    // Draws one particle in each stride; the simulation still runs them all. A share of 0.5 gives
    // a stride of 2 and 0.3 gives 3, while 0.7 rounds to 1 and drops none.
    for (size_t i = 0; i < particles_.size(); i += size_t(stride)) {
        const Particle& p = particles_[i];
        float t = Clamp01(p.age / lifetime);
        float size = LerpUnclamped(startSize, endSize, t);
        Vec3 at = worldSpace ? p.position : Vec3(m * Vec4(p.position, 1));
        Color color = Mix(startColor, endColor, t);
        // A streak is a two-point ribbon, from a transparent tail to the particle's own colour at
        // the head. At 3 m/s, 0.1 seconds makes it 0.3 m long. It uses neither the soft shape nor
        // the rotation. The w of 0 keeps the emitter's position out of a local velocity.
        if (streakSeconds > 0) {
            Vec3 flight = worldSpace ? p.velocity : Vec3(m * Vec4(p.velocity, 0));
            const Vec3 ends[2] = {at - flight * streakSeconds, at};
            Color tail = color;
            tail.a = 0;
            out.AddRibbon(ends, size, size, tail, color, BlendOf(additive));
            continue;
        }
        out.AddSprite(at, Vec2(size), color, shape, BlendOf(additive), p.rotation);
    }
}

// Trails

void TrailRenderer::Describe(Fields& f) {
    Visual::Describe(f);
    f("time", time, {.unit = "s", .min = 0});
    f("minVertexDistance", minVertexDistance, {.unit = "m", .min = 0});
    f("startWidth", startWidth, {.unit = "m", .min = 0});
    f("endWidth", endWidth, {.unit = "m", .min = 0});
    f("startColor", startColor);
    f("endColor", endColor);
    f("emitting", emitting);
    f("additive", additive);
    f.Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
    castShadows = false;
    Visual::OnEnable();
}

// Old points expire even when emitting is off, so the trail runs out by itself. Distance is
// measured from the last recorded point, so slow movement adds up until it earns a new one.
void TrailRenderer::OnLateUpdate() {
    double now = world().time().time;
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

Bounds TrailRenderer::worldBounds() const {
    Bounds b = Bounds::Empty();
    for (const Point& p : points_)
        b.Encapsulate(p.position);
    // Collect starts the ribbon at the transform while emitting, so the box must reach it too.
    if (emitting) b.Encapsulate(transform().position());
    if (!b.empty()) {
        b.min -= Vec3(startWidth);
        b.max += Vec3(startWidth);
    }
    return b;
}

void TrailRenderer::Collect(DrawCollector& out) {
    // Head first: the newest point is the transform itself, so the trail never lags behind it.
    scratch_.clear();
    if (emitting) scratch_.push_back(transform().position());
    // Points are stored oldest first. Walking them backwards puts the start width and colour at
    // the head. The blend follows a point's place in the list, not its age.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        scratch_.push_back(it->position);
    out.AddRibbon(scratch_, startWidth, endWidth, startColor, endColor, BlendOf(additive));
}

// Lines

void LineRenderer::Describe(Fields& f) {
    Visual::Describe(f);
    f("positions", positions, {.unit = "m"});
    f("useWorldSpace", useWorldSpace);
    f("startWidth", startWidth, {.unit = "m", .min = 0});
    f("endWidth", endWidth, {.unit = "m", .min = 0});
    f("startColor", startColor);
    f("endColor", endColor);
    f("additive", additive);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < int(positions.size())) positions[size_t(index)] = position;
}

Bounds LineRenderer::worldBounds() const {
    if (useWorldSpace) return AroundPoints(positions, std::max(startWidth, endWidth));
    return AroundPoints(positions, std::max(startWidth, endWidth)).Transformed(transform().localToWorld());
}

void LineRenderer::Collect(DrawCollector& out) {
    std::span<const Vec3> points = positions;
    // AddRibbon compares points with the eye in world space, so local ones are transformed first.
    // The span owns nothing: it views scratch_, a member that outlives the call and keeps its
    // capacity between frames.
    if (!useWorldSpace) {
        scratch_.clear();
        for (const Vec3& p : positions)
            scratch_.push_back(transform().TransformPoint(p));
        points = scratch_;
    }
    out.AddRibbon(points, startWidth, endWidth, startColor, endColor, BlendOf(additive));
}

// Billboards and bars

void Billboard::Describe(Fields& f) {
    Visual::Describe(f);
    f("size", size, {.unit = "m", .min = 0});
    f("color", color);
    f("soft", soft);
    f("additive", additive);
}

// The box is the same whichever way the camera looks, as the facing is known only when Collect
// runs.
Bounds Billboard::worldBounds() const {
    Vec3 c = transform().position();
    float r = std::max(size.x, size.y) * 0.5f;
    return {c - Vec3(r), c + Vec3(r)};
}

void Billboard::Collect(DrawCollector& out) {
    out.AddSprite(transform().position(), size, color, soft ? SpriteShape::Soft : SpriteShape::Solid,
                  BlendOf(additive));
}

void WorldBar::Describe(Fields& f) {
    Visual::Describe(f);
    f("fill", fill, {.min = 0, .max = 1});
    f("size", size, {.unit = "m", .min = 0});
    f("fillColor", fillColor);
    f("backColor", backColor);
}

Bounds WorldBar::worldBounds() const {
    Vec3 c = transform().position();
    float r = size.x * 0.5f;
    return {c - Vec3(r), c + Vec3(r)};
}

void WorldBar::Collect(DrawCollector& out) {
    Vec3 c = transform().position();
    // The collector's axes keep the bar level with the view, whatever the transform's rotation.
    Vec3 halfX = out.right * (size.x * 0.5f), halfY = out.up * (size.y * 0.5f);
    Vec3 left = c - halfX;
    const Vec3 back[4] = {left - halfY, c + halfX - halfY, c + halfX + halfY, left + halfY};
    out.AddQuad(back, Vec2(0), Vec2(1), backColor, SpriteShape::Solid, Material::Blend::Transparent);
    // The fill sits a hair nearer the camera so that the depth test never lets the back show through it.
    Vec3 lift = -out.forward * 0.01f;
    // Measured from the left edge: a bar 1 m wide with a fill of 0.25 ends 0.25 m to the right of
    // it. Values outside 0 to 1 are clamped, so the fill stays within the back.
    Vec3 fillEnd = left + out.right * (size.x * Clamp01(fill));
    const Vec3 front[4] = {left - halfY + lift, fillEnd - halfY + lift, fillEnd + halfY + lift, left + halfY + lift};
    // An empty bar would give a quad without width, so it is skipped. Both quads share one batch,
    // and the back was added first, so the fill blends over it.
    if (fill > 0) out.AddQuad(front, Vec2(0), Vec2(1), fillColor, SpriteShape::Solid, Material::Blend::Transparent);
}

}  // namespace eng
