// The draw order of every node under a root, hidden ones included: what touch priority uses.
#pragma once

#include <vector>

namespace engine {

class Node;

// Nodes in the order they would draw (back first) if all were visible.
void collectDrawOrder(Node& root, std::vector<Node*>& out);

}  // namespace engine
