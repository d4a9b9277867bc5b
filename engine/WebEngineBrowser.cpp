#include "WebEngineBrowser.h"
