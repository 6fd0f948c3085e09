/*
 * Makes the gameplay components known to the engine's type registry and adds the resets for static
 * state that outlives a single object. The calls run in four groups: the giant, the obstacles, the
 * crowd and the battle. The giant and crowd groups each add a named reset after their types, while
 * the other two only register. RegisterType is a template over the component class, so each class
 * needs its header above and a line of its own below.
 */
#include "game/gameplay/gameplay_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/gameplay/battle/battle_triggers.h"
#include "game/gameplay/battle/gigant_moving.h"
#include "game/gameplay/battle/health.h"
#include "game/gameplay/battle/melee_triggers.h"
#include "game/gameplay/battle/shooting.h"
#include "game/gameplay/battle/squad.h"
#include "game/gameplay/crowd/boards.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/crowd_follower.h"
#include "game/gameplay/crowd/giant_floor.h"
#include "game/gameplay/crowd/gigant_trigger.h"
#include "game/gameplay/crowd/hole.h"
#include "game/gameplay/crowd/man_animation.h"
#include "game/gameplay/crowd/man_counter.h"
#include "game/gameplay/crowd/man_facing.h"
#include "game/gameplay/crowd/player_connector.h"
#include "game/gameplay/crowd/player_destroyer.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/giant/animation_controller.h"
#include "game/gameplay/giant/bone_attachment.h"
#include "game/gameplay/giant/course_lookout.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/level_auto_start.h"
#include "game/gameplay/giant/material_interpolation.h"
#include "game/gameplay/giant/phisics_controller.h"
#include "game/gameplay/giant/player_changer.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_drag.h"
#include "game/gameplay/giant/player_intoxication.h"
#include "game/gameplay/giant/player_mover.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/gameplay/giant/ragdoll_control.h"
#include "game/gameplay/giant/size_colour.h"
#include "game/gameplay/giant/size_gates.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/bag.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "game/gameplay/obstacles/finish.h"
#include "game/gameplay/obstacles/finish_bonus.h"
#include "game/gameplay/obstacles/food.h"
#include "game/gameplay/obstacles/giant_material_replacement.h"
#include "game/gameplay/obstacles/praise_moments.h"
#include "game/gameplay/obstacles/scenery.h"
#include "game/gameplay/obstacles/size_test_triggers.h"
#include "game/gameplay/obstacles/speed_increasing.h"

void RegisterGameplayTypes() {
    // The giant's own components, with the size gates and the level start among them. A header may
    // supply several types, so the list is longer than the includes; a class added to an existing
    // header still needs its own line here.
    engine::RegisterType<PlayerMoving>();
    engine::RegisterType<PlayerController>();
    engine::RegisterType<PlayerDrag>();
    engine::RegisterType<GiantScaler>();
    engine::RegisterType<MaterialInterpolation>();
    engine::RegisterType<PlayerIntoxication>();
    engine::RegisterType<PlayerChanger>();
    engine::RegisterType<Bigx2>();
    engine::RegisterType<Smallx2>();
    engine::RegisterType<AverageGate>();
    engine::RegisterType<SizePalette>();
    engine::RegisterType<SizeColour>();
    engine::RegisterType<Gates>();
    engine::RegisterType<AnimationController>();
    engine::RegisterType<PlayerMover>();
    engine::RegisterType<PhisicsController>();
    engine::RegisterType<RagdollControl>();
    engine::RegisterType<BoneAttachment>();
    engine::RegisterType<LevelAutoStart>();
    // CourseLookout lists no fields in its Reflect, yet it is registered like the components that
    // do.
    engine::RegisterType<CourseLookout>();
    // These are statics, so they keep their values when the giant that set them is gone. An old
    // scale of Big would make AnimationController play the fall on an updraft for a giant that is
    // not big, and an old movingTransform would no longer belong to the current run. With it null,
    // CourseLookout answers that it has nothing to report. A new static in the giant's classes
    // that must not carry over belongs in this lambda.
    engine::StateReset::Add("giant", [] {
        PlayerController::scale = Scale::Average;
        PlayerController::playerTransform = nullptr;
        PlayerMoving::movingTransform = nullptr;
    });
    // The obstacles: walls, gate triggers, bridges, fans, food, the finish and its bonus steps.
    // They add no reset, so a static with run state introduced in one of them would need one added
    // here.
    engine::RegisterType<Wall>();
    engine::RegisterType<WallForwardTrigger>();
    engine::RegisterType<GateBigTrigger>();
    engine::RegisterType<GateSmallTrigger>();
    engine::RegisterType<GateAverageTrigger>();
    engine::RegisterType<WallsLeftRight>();
    engine::RegisterType<MouseHoleCollider>();
    engine::RegisterType<AbussCubetrigger>();
    engine::RegisterType<Bridge>();
    engine::RegisterType<AirFan>();
    engine::RegisterType<AirFanTop>();
    engine::RegisterType<AirRotor>();
    engine::RegisterType<AirFanTrigger>();
    engine::RegisterType<RagdollTrigger>();
    engine::RegisterType<FailTrigger>();
    engine::RegisterType<SpeedIncreasing>();
    engine::RegisterType<Food>();
    engine::RegisterType<FoodRotate>();
    engine::RegisterType<Bag>();
    engine::RegisterType<Finish>();
    engine::RegisterType<BonusStep>();
    engine::RegisterType<FinishBonus>();
    engine::RegisterType<PraiseMoments>();
    engine::RegisterType<ActionTrigger>();
    engine::RegisterType<Cube>();
    engine::RegisterType<HideUI>();
    engine::RegisterType<GiantMaterialReplacement>();
    // The crowd: the men's navigation, animation and counting, and the triggers that add or remove
    // them.
    engine::RegisterType<PlayerNavigation>();
    engine::RegisterType<Crowd>();
    engine::RegisterType<CrowdFollower>();
    engine::RegisterType<ManCounter>();
    engine::RegisterType<ManAnimation>();
    engine::RegisterType<ManFacing>();
    engine::RegisterType<PlayerDestroyer>();
    engine::RegisterType<Hole>();
    engine::RegisterType<GiantFloor>();
    engine::RegisterType<BoardTrigger>();
    engine::RegisterType<BoardEndTrigger>();
    engine::RegisterType<GigantTrigger>();
    // A marker without members is registered too, since men are told apart by whether they carry
    // it.
    engine::RegisterType<PlayerConnector>();
    engine::RegisterType<ConnectTrigger>();
    // Crowd keeps its centre and its list of people in statics that PlayerNavigation and
    // CourseLookout read directly, without a Crowd object at hand. The reset is left to Crowd
    // itself, so a new static there is handled in ResetForTests and this line stays as it is.
    engine::StateReset::Add("crowd", [] { Crowd::ResetForTests(); });
    // The battle: squads, their triggers, melee, shooting and health. Like the obstacles, this
    // group registers types only.
    engine::RegisterType<Squad>();
    engine::RegisterType<SquadMoving>();
    engine::RegisterType<GigantMoving>();
    engine::RegisterType<BattleTrigger>();
    engine::RegisterType<BattleStartTrigger>();
    engine::RegisterType<BattleEndTrigger>();
    engine::RegisterType<BattleStartTriggerMelee>();
    engine::RegisterType<BattleEndTriggerMelee>();
    engine::RegisterType<Fighting>();
    engine::RegisterType<Shooting>();
    engine::RegisterType<BulletMoving>();
    engine::RegisterType<Health>();
    engine::RegisterType<HitTrigger>();
}
