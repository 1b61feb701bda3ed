#pragma once

#include <optional>
#include <string>
#include <vector>

// The name a user most likely meant by a name that is not there, matched without regard to
// letter case: the closest by edits (a letter typed wrong, missing or extra), when it is
// close for the length of what was typed, else the one name that contains what was typed.
// None when nothing is near. Of names equally near, the first.
std::optional<std::string> nearestName(const std::string& typed, const std::vector<std::string>& names);
