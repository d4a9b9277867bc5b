#pragma once

#include <string>

namespace quor::practice {

// What other pages show of the oil pipeline (Pipeline.cpp): the menu's way to Tverskaya
// street, where the pipeline is.
namespace pipeline {

std::string menuLink();

} // namespace pipeline
} // namespace quor::practice
