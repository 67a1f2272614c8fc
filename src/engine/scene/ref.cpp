/*
 * Hands out instance ids from 1, since an unset Ref reports 0, and ends each life token with its
 * target.
 */
#include "engine/scene/ref.h"

#include "engine/scene/event.h"

namespace eng {
namespace {
uint64_t nextInstanceId = 1;
uint64_t nextHandlerSerial = 1;
}  // namespace

Referable::Referable() : life_(std::make_shared<LifeToken>()) {
    life_->id = nextInstanceId++;
}

Referable::~Referable() {
    life_->alive = false;
}

uint64_t NextHandlerSerial() {
    return nextHandlerSerial++;
}

}  // namespace eng
