// Text keys to user-visible texts in the current language.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/Core/IService.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class ILocalizationManager : public IService {
public:
    // Raised by ChangeLanguage when the language differs from the current one; the UI manager
    // redraws every screen's texts from it.
    virtual engine::Event<Common::Language>& LanguageChangedEvent() = 0;
    virtual Common::Language CurrentLanguage() const = 0;
    // The key's text in the current language; a key the table lacks is shown as it is (and logged
    // the first time it is asked for).
    virtual std::string GetTranslation(const std::string& key) = 0;
    // Texts looked up from now on are in `language`; raises LanguageChangedEvent when it changed.
    virtual void ChangeLanguage(Common::Language language) = 0;
};

}  // namespace Quillmoor::Lanefall
