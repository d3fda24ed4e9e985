#pragma once
/// The reforge screens' component types.
namespace Korvane {
void RegisterReforgeComponents();
}
