#pragma once
// A port: a small interface that a lower layer calls and a higher layer implements, registering its component
// for the component's lifetime. With nothing registered, Get() is nullptr and the caller skips the feature.
//
//   class IDamageNumbers { public: virtual void SpawnDamage(eng::Vec3 point, float damage) = 0; ... };
//   // in the higher layer's component:
//   void OnCreate() override { Port<IDamageNumbers>::Register(*this); }
//   // in the lower layer:
//   if (auto* numbers = Port<IDamageNumbers>::Get()) numbers->SpawnDamage(p, 20);
//
// The registration is a weak reference: it reads as empty once the implementing component is destroyed.

#include "engine/scene/ref.h"

template <class I>
class Port {
public:
    static I* Get() { return current_.Get(); }
    static void Register(I& implementation) { current_.Reset(&implementation); }
    /// Only the registered implementation can take itself out.
    static void Unregister(I& implementation) {
        if (current_.Raw() == &implementation) current_.Reset();
    }

private:
    static inline eng::Ref<I> current_;
};
