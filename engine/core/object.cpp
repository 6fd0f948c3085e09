/*
 * Manages the life block's end: a dying object only clears the block's pointer, and whichever
 * handle lets go last deletes the block.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

void Life::Release() {
    if (block != nullptr && --block->refs == 0) {
        delete block;
    }
    block = nullptr;
}

// The count starts at 0 because the object's own handle adds itself.
Object::Object() : life(new detail::LifeBlock{this, 0}), instanceId(nextInstanceId++) {}

Object::~Object() {
    if (life.block != nullptr) {
        life.block->object = nullptr;
    }
}

const std::string& Object::GetName() const {
    static const std::string unnamed;
    return unnamed;
}

}  // namespace engine
