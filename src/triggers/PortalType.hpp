/*
 * The kinds of portal; PortalController::Deserialize casts a record's number straight to this
 * type, so renumbering changes what level data means.
 */
#pragma once

namespace QV {

enum class PortalType : int {
    Blue = 0,
    Yellow = 1,
    StartLevel = 2,
    EndLevel = 3,
};

} // namespace QV
