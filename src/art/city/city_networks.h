#pragma once
// The walkers' and drivers' networks of a laid-out street grid: pavement rings with crossings, lanes through the
// junctions, the junctions' lights, the furniture along the kerbs, spawn points and the grid of cells.

namespace art {

class CityPlan;
struct CityLayout;
struct StreetGrid;

void LayOutStreetNetworks(const CityPlan& plan, const StreetGrid& grid, CityLayout& out);

}  // namespace art
