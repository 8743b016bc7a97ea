/*
 * Hands out ids from 1 and the token Refs watch.
 */
#include "engine/core/object.h"

#include <atomic>

namespace hs {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<char>(0)), id_(nextId++) {}

}  // namespace hs
