/*
 * When a giant's leg first touches the trigger, every marked man directly under the group joins at
 * once. Later touches do nothing.
 */
#include "game/gameplay/crowd/player_connector.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/gameplay/crowd/player_navigation.h"

void ConnectTrigger::OnTriggerEnter(engine::Collider& other) {
    if (isConnected || !other.CompareTag("GigantLeg")) {
        return;
    }
    // Set before the men join, so a further contact during the joining cannot start it again.
    isConnected = true;
    ConnectAll();
}

void ConnectTrigger::ConnectAll() {
    const engine::Transform& root = group ? *group : GetTransform();
    // Joining moves each man under the crowd, so the group is read before anyone leaves it.
    std::vector<engine::Ref<PlayerNavigation>> men;
    for (int i = 0; i < root.ChildCount(); ++i) {
        const engine::GameObject& child = root.GetChild(i).GetGameObject();
        // Both components are needed: the marker picks him out, the navigation does the joining.
        // Other children stay behind.
        if (child.GetComponent<PlayerConnector>() != nullptr) {
            if (PlayerNavigation* man = child.GetComponent<PlayerNavigation>()) {
                men.emplace_back(man);
            }
        }
    }
    for (const engine::Ref<PlayerNavigation>& man : men) {
        // The handle is tested again because an earlier man's joining may have removed this one.
        if (man) {
            man->Connect();
        }
    }
}

void PlayerConnector::Reflect(engine::TypeBuilder<PlayerConnector>& type) {
    (void)type;
}

void ConnectTrigger::Reflect(engine::TypeBuilder<ConnectTrigger>& type) {
    type.Field("group", &ConnectTrigger::group).Field("isConnected", &ConnectTrigger::isConnected);
}
