/*
 * Moves a walker by writing its transform from the commands of a WalkerAgent, and makes it turn,
 * wave and speak when the player is detected. Drive only stores speed and direction; OnUpdate
 * turns them into movement and animation each frame, so the last command holds until the next
 * arrives. The greeting runs beside this, with isWaving barring a second one until ResetWave
 * clears it.
 */
#include "city/npcs/pedestrian_controller.h"

#include <algorithm>
#include <cmath>

#include "city/npcs/walker_agent.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PedestrianController> registration("PedestrianController");

constexpr float kSoundVolume = 0.5f;
constexpr float kMinPitch = 0.95f, kMaxPitch = 1.05f;
}  // namespace

void PedestrianController::Describe(eng::Fields& f) {
    f("speedMultiplier", speedMultiplier, {.min = 0});
    f("interactionClips", interactionClips);
    f("audioSource", audioSource);
    f("soundCooldown", soundCooldown, {.unit = "s", .min = 0});
    f.Method("OnPlayerDetect", &PedestrianController::OnPlayerDetect);
}

void PedestrianController::OnStart() {
    body_.Reset(Get<eng::RigidBody>());
    animator_.Reset(Get<eng::Animator>());
    if (animator_) driver_ = std::make_unique<WalkerAnimationDriver>(*animator_);
    if (auto* agent = Get<WalkerAgent>()) {
        // Both callbacks capture this controller, so the agent may call them only while it exists.
        agent->SetDriveCallback([this](float steering, float brake, float throttle, bool upsideDown) {
            Drive(steering, brake, throttle, upsideDown);
        });
        agent->SetSpeedQuery([this] { return LocalVelocity(); });
    }
}

void PedestrianController::Drive(float steering, float brake, float throttle, bool) {
    direction = steering;
    // Brake is taken off throttle before the clamp: throttle 0.8 with brake 0.3 gives 0.5 times
    // the multiplier, and a stronger brake gives 0, not a step backwards.
    speed = std::clamp(throttle - brake, 0.0f, 1.0f) * speedMultiplier;
}

eng::Vec3 PedestrianController::LocalVelocity() const {
    return body_ ? transform().InverseTransformDirection(body_->velocity()) : eng::Vec3(0);
}

void PedestrianController::OnUpdate() {
    const float dt = world().time().deltaTime;
    eng::Transform& t = transform();
    // Steering counts only while walking, so it does not turn a standing walker. The step is taken
    // before the turn and follows the heading the frame began with.
    if (speed > 0.01f) {
        if (animator_) animator_->SetBool("isGreeting", false);
        // The multiplier counts twice, in the drive and here: full throttle walks at 2.25 m/s.
        t.SetPosition(t.position() + t.forward() * (speed * speedMultiplier * dt));
        if (std::abs(direction) > 0.01f)
            t.SetRotation(eng::AngleAxis(direction * kTurnRate * dt, eng::Vec3(0, 1, 0)) * t.rotation());
    }
    if (animator_) {
        // Rotation is written through the transform, so physics must not turn the body as well;
        // testing each frame restores the setting if something clears it.
        if (body_ && !body_->freezeRotation) body_->freezeRotation = true;
        if (driver_) driver_->Update(speed, direction * kAnimatorAngle, dt);
    }
}

void PedestrianController::OnPlayerDetect() {
    if (isWaving) return;
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* player = players ? players->CurrentPlayer() : nullptr;
    if (!player) return;
    const eng::Vec3 d = eng::Flat(player->transform().position() - transform().position());
    // Closer than about 0.01 mm there is no usable direction to face. Returning before isWaving is
    // set lets the next detection try again.
    if (eng::SqrLength(d) < 1e-10f) return;
    if (auto* tweens = world().module<eng::Tweens>()) {
        // Earlier tweens on this transform are ended first, or two of them could write its
        // rotation at once.
        tweens->KillAll(transform());
        tweens->Rotate(transform(), eng::LookRotation(d), kFaceSeconds).SetEase(eng::Ease::OutSine);
    }
    isWaving = true;
    if (animator_) animator_->SetBool("isGreeting", true);
    PlayInteractionSound();
    // Without an animator the wait is 0 s, so isWaving is not left set.
    StartRoutine(ResetWave(animator_ ? animator_->CurrentState(0).length : 0));
}

eng::Routine PedestrianController::ResetWave(float seconds) {
    co_await eng::Seconds(seconds);
    isWaving = false;
}

void PedestrianController::PlayInteractionSound() {
    if (interactionClips.empty()) return;
    const double now = world().time().time;
    // A sound asked for during the cooldown is dropped, not queued; the wave itself goes on.
    if (now - lastSoundTime < soundCooldown) return;
    // Clip and pitch come from a named sequence, so greetings do not shift the unnamed one that
    // enemy weapons are drawn from.
    eng::Random& random = world().random("walkers");
    eng::SoundClip* clip = interactionClips[size_t(random.Range(0, int(interactionClips.size())))];
    if (auto* source = audioSource.Get(); source && clip) {
        source->pitch = random.Range(kMinPitch, kMaxPitch);
        source->PlayOneShot(clip, kSoundVolume);
    }
    lastSoundTime = now;
}

}  // namespace OpenWorldZorv
