/*
 * Hands the scene's sun, surroundings and lamps to the renderer and describes their fields.
 * OnEnable registers a component with the world's renderer module and OnDisable unregisters it, so
 * the two must stay paired; both skip this in a world that has no such module. Sun and Environment
 * also draw a new serial from one shared counter on each enable.
 */
#include "engine/render/environment.h"

#include <atomic>

#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
ComponentRegistration<Sun> sunRegistration("Sun");
ComponentRegistration<Environment> environmentRegistration("Environment");
ComponentRegistration<PointLight> lightRegistration("PointLight");

// The first value is 1, so the 0 that a component starts with means it was never enabled. The
// counter is atomic, so two callers never get the same number.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

void Sun::Describe(Fields& f) {
    f("color", color);
    f("intensity", intensity, {.min = 0});
    f("shadows", shadows);
}

void Sun::OnEnable() {
    // Taken before Register, so the renderer already finds the new serial. Enabling a component
    // again makes it the newest.
    enableSerial_ = NextSerial();
    if (Renderer* renderer = world().module<Renderer>()) renderer->Register(*this);
}

void Sun::OnDisable() {
    if (Renderer* renderer = world().module<Renderer>()) renderer->Unregister(*this);
}

void Environment::Describe(Fields& f) {
    f("skyTop", skyTop);
    f("skyHorizon", skyHorizon);
    f("ground", ground);
    f("ambientSky", ambientSky);
    f("ambientGround", ambientGround);
    f("fogStart", fogStart, {.unit = "m", .min = 0});
    f("fogEnd", fogEnd, {.unit = "m", .min = 0});
    f("clouds", clouds, {.min = 0, .max = 1});
    f("cloudColor", cloudColor);
    f("stars", stars, {.min = 0, .max = 1});
    f("night", night, {.min = 0, .max = 1});
    f("sunSize", sunSize, {.min = 0});
}

void Environment::OnEnable() {
    enableSerial_ = NextSerial();
    if (Renderer* renderer = world().module<Renderer>()) renderer->Register(*this);
}

void Environment::OnDisable() {
    if (Renderer* renderer = world().module<Renderer>()) renderer->Unregister(*this);
}

void PointLight::Describe(Fields& f) {
    f("color", color);
    f("intensity", intensity, {.min = 0});
    f("range", range, {.unit = "m", .min = 0});
}

void PointLight::OnEnable() {
    if (Renderer* renderer = world().module<Renderer>()) renderer->Register(*this);
}

void PointLight::OnDisable() {
    if (Renderer* renderer = world().module<Renderer>()) renderer->Unregister(*this);
}

}  // namespace eng
