#pragma once
// An off-mesh link: a jump, drop or ladder from this object's position to another transform's, baked into the
// scene's mesh. Agents cross it as part of a path.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class NavLink : public Component {
public:
    Ref<Transform> end;
    bool bidirectional = true;  ///< Otherwise only from here to `end`.
    float radius = 0.5f;        ///< m; how near the mesh each end must lie.

    void Describe(Fields& fields) override;
};

}  // namespace eng
