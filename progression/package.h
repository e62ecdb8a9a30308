#pragma once
/// A costume set: when a level names sets, the enemies of one battle all wear costumes of
/// the set drawn for it. The set refers to the catalogue's own costume records.
#include <string>
#include <vector>

#include "progression/cotsume.h"

struct Package {
    std::string assetName;  ///< name in the asset set; "record:package/<assetName>"
    std::string namePackage;
    std::vector<Cotsume*> cotsume;  ///< never empty in a loaded catalogue
};
