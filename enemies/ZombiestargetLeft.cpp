/*
 * Rebuilds the shared pool from the objects tagged ZombiePositionLeft on each enable, dropping
 * whatever it held before.
 */
#include "enemies/ZombiestargetLeft.h"

void ZombiestargetLeft::onEnable() {
    Avalabletargets = std::vector<rw::Ref<rw::GameObject>>{};
    AddAllEnemies();
}

void ZombiestargetLeft::AddAllEnemies() {
    for (rw::GameObject* target : rw::GameObject::findGameObjectsWithTag("ZombiePositionLeft"))
        Avalabletargets->emplace_back(target);
}
