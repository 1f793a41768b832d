#pragma once
// The automated UI tester's tables: its actions, and its run states, each bound to a screen and
// holding the actions to run while that screen shows. Nothing but the tester reads them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/ConfigTable.h"
#include "config/Tables.h"

namespace cfg::Auto {

struct ExpressionDefine final : Record<ExpressionDefine> {
    // The row has a field named TypeName, so the type's name is not a member.
    static constexpr int32_t TypeId = -1517366062;

    int32_t ID = 0;
    std::string TypeName; // the action's class name
    std::vector<int32_t> IntPara;
    std::vector<std::string> StrPara;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("TypeName", TypeName);
        v("IntPara", IntPara);
        v("StrPara", StrPara);
    }
};

struct GameRunStateDefine final : Record<GameRunStateDefine> {
    static constexpr int32_t TypeId = 932285778;

    int32_t ID = 0;
    std::string BindUIName;
    std::string TypeName; // "NormalGameRunState" or "RandomBranchRunState"
    int32_t Priority = 0;
    bool IsLoop = false;
    std::vector<int32_t> ExpressionIDs;
    std::vector<int32_t> SecondExpressionIDs;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("BindUIName", BindUIName);
        v("TypeName", TypeName);
        v("Priority", Priority);
        v("IsLoop", IsLoop);
        v("ExpressionIDs", ExpressionIDs);
        v("SecondExpressionIDs", SecondExpressionIDs);
    }
};

class Expression final : public MapTable<Expression, ExpressionDefine, &ExpressionDefine::ID> {
public:
    static constexpr std::string_view RegistryName = "Auto.Expression";
    using MapTable::MapTable;
};

class GameRunState final : public MapTable<GameRunState, GameRunStateDefine, &GameRunStateDefine::ID> {
public:
    static constexpr std::string_view RegistryName = "Auto.GameRunState";
    using MapTable::MapTable;
};

} // namespace cfg::Auto

namespace cfg {

template <class R> void RegisterAutoTables(R& r) {
    r.Add(&Tables::Expression);
    r.Add(&Tables::GameRunState);
}

} // namespace cfg
