/*
 * Holds one registry for the process, built on first use.
 */
#include "engine/render/detail/registry.h"

namespace engine::detail {

RenderRegistry& Registry() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace engine::detail
