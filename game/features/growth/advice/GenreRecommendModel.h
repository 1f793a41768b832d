#pragma once
// The seen flags of the build recommendations. The map is the archive's own, so a change is in the
// saved data at once; every change requests a save without upload.
#include <cstdint>
#include <memory>

#include "framework/architecture/Architecture.h"
#include "game/features/growth/advice/GenreRecommendData.h"

namespace Game::Runtime {

class GenreRecommendModel : public Lumo::Architecture::AbstractModel {
public:
    // The recommendation was expanded once.
    bool IsHaveShow(int32_t id) const;
    // Marks it seen (a seen one stays seen) and saves.
    void AddValueInDic(int32_t id);
    void Save();
    const tsl::ordered_map<int32_t, bool>& RedDotShowDic() const { return *_redDotShowDic; }

protected:
    void OnInit() override;

private:
    std::shared_ptr<GenreRecommendData> ownData_ = std::make_shared<GenreRecommendData>();
    GenreRecommendData* _genreRecommendData = ownData_.get();
    tsl::ordered_map<int32_t, bool>* _redDotShowDic = &ownData_->RedDotShowDic;
};

} // namespace Game::Runtime
