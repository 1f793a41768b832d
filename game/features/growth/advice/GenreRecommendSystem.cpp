/*
 * Copies the table's row pointers on init and asks the model about them one by one.
 */
#include "game/features/growth/advice/GenreRecommendSystem.h"

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "game/features/growth/advice/GenreRecommendModel.h"

namespace Game::Runtime {

void GenreRecommendSystem::OnInit() {
    _genreRecommendViewModel = GetModel<GenreRecommendModel>();
    // Cleared first so that a repeated init does not list rows twice; without tables the list
    // stays empty.
    genreCfgs.clear();
    const cfg::Tables* t = ConfigManager::Tables();
    if (t && t->GenreRecommend)
        for (const cfg::GenreRecommendCfg* row : t->GenreRecommend->DataList())
            genreCfgs.push_back(row);
}

bool GenreRecommendSystem::IsHaveRedDotShow() const {
    if (!_genreRecommendViewModel) return false;
    for (const cfg::GenreRecommendCfg* row : genreCfgs)
        if (row && !_genreRecommendViewModel->IsHaveShow(row->Id)) return true;
    return false;
}

} // namespace Game::Runtime
