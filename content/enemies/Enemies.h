#pragma once
// Templates of the run's enemies and guns: the smart zombie, the walker, their corpse, the blood
// pool and splash, the two bullets, and the dressing of the vehicle's nitrous flames. Bodies are
// built from primitives, one object per part named for it ("Head", "Torso", "ArmL", …), so a mesh
// can replace any part without touching the behaviours.
#include "platform/core/Template.h"

namespace rw {
class GameObject;
}

namespace content {

rw::Template smartZombieTemplate();
rw::Template walkerZombieTemplate();
// The ragdoll both zombies leave when run over.
rw::Template zombieCorpseTemplate();
// Left on the road where a zombie is run over.
rw::Template bloodPoolTemplate();
// Where a bullet hits a smart zombie.
rw::Template bloodSplashTemplate();
// Bullet1 flies out of the left guns toward -x, Bullet2 out of the right guns toward +x.
rw::Template leftBulletTemplate();
rw::Template rightBulletTemplate();
// Turns one of the vehicle's nitrous effect objects into a flame pointing back along -z.
void dressNitrousFlame(rw::GameObject& effect);

} // namespace content
