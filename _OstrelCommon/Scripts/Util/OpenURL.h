#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Device/UrlOpener.h"

#include <string_view>

namespace Ostrel::Common {

// Opens links through the platform's opener, which opens only web links.
class OpenURL : public engine::Cloneable<OpenURL, engine::Behaviour> {
public:
    static engine::UrlOpenResult Open(engine::UrlOpener& opener, std::string_view url) {
        return opener.Open(url);
    }
    // The store page of the application with that id.
    static engine::UrlOpenResult RateUs(engine::UrlOpener& opener, std::string_view id) {
        return opener.OpenStorePage(id);
    }
};

} // namespace Ostrel::Common
