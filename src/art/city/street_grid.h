#pragma once
// Where the streets of a plan run. Streets are numbered from the west (those running north-south) and from the
// south (those running east-west); block (i, j) lies east of street i and north of street j.

#include "art/city/city_layout.h"
#include "art/city/city_plan.h"

namespace art {

struct StreetGrid {
    explicit StreetGrid(const CityPlan& plan);

    int blocksX, blocksZ;
    float block, road, pavement, corridor, pitch;
    float x0, z0;    ///< West and south edges of the outermost street corridors.
    float ring;      ///< From a block's centre to the middle of its pavement.
    float chamfer;   ///< From a block's centre to where its pavement ring cuts the corner.
    float crossing;  ///< From a junction's centre to the middle of a zebra on one of its arms.

    bool HasBlock(int i, int j) const { return i >= 0 && j >= 0 && i < blocksX && j < blocksZ; }

    float StreetX(int i) const { return x0 + corridor * 0.5f + float(i) * pitch; }
    float StreetZ(int j) const { return z0 + corridor * 0.5f + float(j) * pitch; }
    /// The block's square inside its pavements.
    Rect Block(int i, int j) const;
    /// The block with its pavements: the raised part.
    Rect Plinth(int i, int j) const;
    float east() const { return StreetX(blocksX) + corridor * 0.5f; }
    float north() const { return StreetZ(blocksZ) + corridor * 0.5f; }
    /// The district letter of a block; the plan's rows repeat when the grid is larger.
    char District(const CityPlan& plan, int i, int j) const;
};

}  // namespace art
