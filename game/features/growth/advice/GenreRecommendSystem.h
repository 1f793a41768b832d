#pragma once
// Whether any build recommendation is still unseen: the red dot of the recruit screen's
// recommendation button.
#include <vector>

#include "framework/architecture/Architecture.h"

namespace cfg {
struct GenreRecommendCfg;
}

namespace Game::Runtime {

class GenreRecommendModel;

class GenreRecommendSystem : public Lumo::Architecture::AbstractSystem {
public:
    // True at the first row, in table order, that was never expanded; false for an empty table.
    bool IsHaveRedDotShow() const;

protected:
    void OnInit() override;

private:
    GenreRecommendModel* _genreRecommendViewModel = nullptr;
    std::vector<const cfg::GenreRecommendCfg*> genreCfgs;
};

} // namespace Game::Runtime
