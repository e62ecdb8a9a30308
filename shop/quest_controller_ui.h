#pragma once
/// The quest screen: every quest record, one row per record built from `prefab` under
/// `local` when the screen starts, the wallet the rows pay their rewards into, and the
/// quest file that keeps the progress.
///
/// The wallet is the scene's own (a hidden screen's counts too); in a scene without one
/// the screen's coin counter becomes the wallet, showing the total on its first text.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/coins.h"
#include "progression/quest.h"
#include "progression/saved_screen.h"

class QuestButtonUI;

class QuestControllerUI : public SavedScreen {
    ENG_COMPONENT(QuestControllerUI)
  public:
    eng::Ref<Coins> coins;                          ///< the wallet the rewards go to
    eng::Ref<eng::Object> coinCounter;              ///< the screen's coin counter
    eng::Ref<eng::Object> local;                    ///< the container of the rows
    eng::Ref<eng::Object> prefab;                   ///< one row, copied per quest
    std::string idCheck;                            ///< not used by any operation
    std::vector<eng::Ref<QuestButtonUI>> buttonUI;  ///< the rows, collected after building
    std::vector<Quest*> quest;                      ///< all quest records

    /// Finds the wallet, applies the quest file, then builds one row per record (named
    /// "Quest" + id, each with its `QuestButtonUI`) and collects them. Without a row
    /// template or a container it builds no rows.
    void start() override;

    /// Writes the quest file; false (logged) when it could not be written.
    bool SaveQuest();
    bool saveFile() override { return SaveQuest(); }
    /// Copies count, claimable and received from the quest file into the records by id;
    /// silently nothing when there is no file.
    void LoadQuest();
    /// Every quest goes back to count 0, not claimable, not received; save; reload.
    void ResetQuest();

    static void describe(eng::TypeInfo<QuestControllerUI>& t);

  private:
    void findWallet();
    void buildRows();
};
