#pragma once

#include "browser/Browser.h"

namespace quor {

// Placeholder: the WebEngine adapter lands here.
class WebEngineBrowser;

} // namespace quor
