/*
 * Looks a key up among the fields that an object's components describe, and returns the first
 * value of the wanted kind, or else the caller's default. The three public readers share one
 * search and differ only in the kind they accept.
 */
#include "services/ads/remote_values.h"

#include "engine/data/field_io.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace services::ads {
namespace {

template <class Accept>
bool FindValue(const eng::Object* holder, std::string_view key, Accept accept) {
    if (!holder || holder->IsDestroyed()) return false;
    for (const auto& component : holder->components()) {
        // The fields are written out afresh on every lookup, so a reader sees the component's
        // present values and nothing is cached here.
        eng::Value fields = eng::WriteFieldsWith([&](eng::Fields& f) { component->Describe(f); });
        // A value of the wrong kind doesn't end the search, because a later component may declare
        // the same key with the right one.
        if (const eng::Value* value = fields.Find(key); value && accept(*value)) return true;
    }
    return false;
}

}  // namespace

bool RemoteBool(const eng::Object* holder, std::string_view key, bool fallback) {
    bool result = fallback;
    FindValue(holder, key, [&](const eng::Value& v) {
        if (!v.IsBool()) return false;
        result = v.AsBool();
        return true;
    });
    return result;
}

double RemoteNumber(const eng::Object* holder, std::string_view key, double fallback) {
    double result = fallback;
    FindValue(holder, key, [&](const eng::Value& v) {
        if (!v.IsNumber()) return false;
        result = v.AsNumber();
        return true;
    });
    return result;
}

std::string RemoteText(const eng::Object* holder, std::string_view key, std::string fallback) {
    std::string result = std::move(fallback);
    FindValue(holder, key, [&](const eng::Value& v) {
        if (!v.IsString()) return false;
        result = v.AsString();
        return true;
    });
    return result;
}

}  // namespace services::ads
