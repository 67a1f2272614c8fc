/*
 * Pairs a two-value camera enum with a name list in the same order.
 */
#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

namespace QM_Core {

enum class QMCameraType : int32_t { FirstPerson = 0, ThirdPerson = 1 };
constexpr auto EnumNames(QMCameraType) {
    return eng::NameList("FirstPerson", "ThirdPerson");
}

}  // namespace QM_Core
