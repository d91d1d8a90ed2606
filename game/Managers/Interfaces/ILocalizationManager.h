// Text keys to user-visible texts in the current language.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/Core/IService.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class ILocalizationManager : public IService {
public:
    // Declared for screens that would redraw in a new language; nothing raises it yet, and
    // ChangeLanguage does not either.
    virtual engine::Event<Common::Language>& LanguageChangedEvent() = 0;
    virtual Common::Language CurrentLanguage() const = 0;
    // The key's text in the current language; a key the table lacks is shown as it is (and logged
    // the first time it is asked for).
    virtual std::string GetTranslation(const std::string& key) = 0;
    // Texts looked up from now on are in `language`; texts already shown stay as they are.
    virtual void ChangeLanguage(Common::Language language) = 0;
};

}  // namespace Quillmoor::Lanefall
