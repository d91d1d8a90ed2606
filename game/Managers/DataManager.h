// The build information record from the "appInfo" resource. The encrypted local data file and the
// JSON settings arrive with the local data store.
#pragma once
#include "Managers/Interfaces/IDataManager.h"

namespace Quillmoor::Lanefall {

class DataManager : public IDataManager {
public:
    void Init() override;
    void Update() override {}
    void Dispose() override {}
    engine::Event<>& DataLoadedEvent() override { return _dataLoadedEvent; }
    const AppInfo& GetAppInfo() const override { return _appInfo; }
    bool DataLoaded() const override { return _dataLoaded; }
    void LoadAllData() override {}
    void SaveAllData() override {}

private:
    engine::Event<> _dataLoadedEvent;
    AppInfo _appInfo;
    bool _dataLoaded = false;
};

}  // namespace Quillmoor::Lanefall
