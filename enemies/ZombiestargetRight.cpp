/*
 * Rebuilds the shared pool from the objects tagged ZombiePositionRight on each enable, dropping
 * whatever it held before.
 */
#include "enemies/ZombiestargetRight.h"

void ZombiestargetRight::onEnable() {
    Avalabletargets = std::vector<rw::Ref<rw::GameObject>>{};
    AddAllEnemies();
}

void ZombiestargetRight::AddAllEnemies() {
    for (rw::GameObject* target : rw::GameObject::findGameObjectsWithTag("ZombiePositionRight"))
        Avalabletargets->emplace_back(target);
}
