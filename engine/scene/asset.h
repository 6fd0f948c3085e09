#pragma once
// A design asset: data a designer edits (variables, levels, collections, materials, sprites,
// sounds, templates), loaded once by content path and kept for the whole process.

#include <string>

#include "engine/core/object.h"

namespace engine {

class Asset : public Object {
public:
    // The file name without folder and extensions ("UnlockCost" for variables/UnlockCost.asset.json).
    [[nodiscard]] const std::string& GetName() const override { return name; }
    // The content path the asset was loaded from ("variables/UnlockCost.asset.json").
    [[nodiscard]] const std::string& Path() const { return path; }
    // Called once after all fields were read; an asset can check and derive values here.
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string path;
    std::string name;
};

}  // namespace engine
