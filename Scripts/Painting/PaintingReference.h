#pragma once

#include <string>

#include <glm/vec3.hpp>

// A pickup of a painting: its idea (no reference key) or one of its
// references, thrown to the player. Until the paintings are in the game a
// throw is only logged.
class PaintingReference {
public:
    static void Create(glm::vec3 atPosition, const std::string& paintingKey, const std::string& referenceKey);
};
