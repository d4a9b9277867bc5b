#pragma once

#include "PageView.h"

#include <memory>

namespace quor::test {

// Page views without a browser, so that window tests start no web engine.
inline PageViewFactory blankPages()
{
    return [](QWidget *parent) { return std::make_unique<BlankPageView>(parent); };
}

} // namespace quor::test
