// The device-local record, the build information and the JSON settings.
#pragma once
#include "engine/core/Event.h"
#include "Settings/AppInfo.h"
#include "Core/IService.h"

namespace Quillmoor::Lanefall {

class IDataManager : public IService {
public:
    // Raised once the local data file has been read.
    virtual engine::Event<>& DataLoadedEvent() = 0;
    virtual const AppInfo& GetAppInfo() const = 0;
    virtual bool DataLoaded() const = 0;
    virtual void LoadAllData() = 0;
    virtual void SaveAllData() = 0;
};

}  // namespace Quillmoor::Lanefall
