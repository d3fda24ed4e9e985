#pragma once
/// Registration of the bullet roster with the template registry, and of BulletManager as the manager behind
/// ComponentProvider's bullet centre.
namespace Korvane {
void RegisterBulletComponents();
}
