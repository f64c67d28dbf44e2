// Forward declarations of the meta area's classes, for headers that only hold pointers or references to them.
#pragma once

namespace meta {

class IRankCell;
class UINormalRankCell;

} // namespace meta
