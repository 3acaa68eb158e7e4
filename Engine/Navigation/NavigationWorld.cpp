/*
 * Keeps agents and obstacles in maps keyed by id and mirrors them into a Detour crowd and a
 * navigation mesh that can be thrown away and built again. The crowd pointer doubles as the sign
 * that agents can walk: it is null before the first build, after a failed one and after the mesh
 * is cleared. Build places the obstacles, then joins the agents; from then on Update steps the
 * crowd and copies positions and velocities back into the agent records. Calls that may change the
 * next step clear _settled, which otherwise lets Update skip the crowd.
 */
#include "Engine/Navigation/NavigationWorld.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

// Size of the crowd's pool. An agent beyond it keeps its id and record but gets no slot, so it
// stands still until it joins again.
constexpr int kMaxAgents = 256;

// snprintf cuts the text at the buffer's end, so huge coordinates come out shortened rather than
// overrunning it.
std::string Describe(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

glm::vec3 ToVec(const float* v) { return glm::vec3(v[0], v[1], v[2]); }

}  // namespace

NavigationWorld::NavigationWorld() = default;

// dtFreeCrowd accepts null, so this also holds when no mesh was ever built. The body runs before
// the members go, so the crowd is freed before the mesh it was set up on.
NavigationWorld::~NavigationWorld() { dtFreeCrowd(_crowd); }

NavigationWorld::Agent* NavigationWorld::FindAgent(NavAgentId id) {
    auto it = _agents.find(id);
    return it == _agents.end() ? nullptr : &it->second;
}

const NavigationWorld::Agent* NavigationWorld::FindAgent(NavAgentId id) const {
    auto it = _agents.find(id);
    return it == _agents.end() ? nullptr : &it->second;
}

// Crowd slots and obstacle refs mean nothing on the next mesh, and a stale one would make Join or
// Place return early. hasPath and destination stay untouched, because Build reads them to send
// agents on their way again.
void NavigationWorld::ResetCrowd() {
    for (auto& [id, agent] : _agents) {
        agent.crowdIndex = -1;
    }
    for (auto& [id, obstacle] : _obstacles) {
        obstacle.ref = 0;
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
}

bool NavigationWorld::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                            const NavGroundRect& cover) {
    _settled = false;
    // The crowd was set up on the old mesh, so it has to go before that mesh is replaced.
    ResetCrowd();
    if (!_mesh.Build(source, settings, cover)) {
        return false;
    }
    const NavMeshBuildSettings& s = _mesh.Settings();
    _crowd = dtAllocCrowd();
    // The crowd takes agents of up to twice the mesh's agent radius: 0.5 gives 1.0, and a radius
    // of 0 still gives 0.2.
    if (!_crowd || !_crowd->init(kMaxAgents, std::max(s.agentRadius, 0.1f) * 2, _mesh.Detour())) {
        Log::Error("Navigation: could not set up the agent crowd");
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        return false;
    }
    dtObstacleAvoidanceParams avoid{};
    avoid.velBias = 0.4f;
    avoid.weightDesVel = 2.0f;
    avoid.weightCurVel = 0.75f;
    avoid.weightSide = 0.75f;
    avoid.weightToi = 2.5f;
    avoid.horizTime = 2.5f;
    avoid.gridSize = 33;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 5;
    // Slot 0 is the one agents use, since Join leaves the avoidance type in its zeroed parameters
    // at 0.
    _crowd->setObstacleAvoidanceParams(0, &avoid);
    for (auto& [id, obstacle] : _obstacles) {
        Place(obstacle);
    }
    // Obstacles get a first pass over the mesh before any agent looks for ground to stand on.
    _mesh.Update();
    for (auto& [id, agent] : _agents) {
        bool resume = agent.hasPath;
        // Cleared first, so that an agent whose destination is refused on the new mesh does not go
        // on claiming a path.
        agent.hasPath = false;
        if (agent.enabled) {
            Join(agent);
            if (resume) {
                SetDestination(id, agent.destination);
            }
        }
    }
    return true;
}

// Leave wipes the path flag and the velocity, so both are copied before it runs. Only one is put
// back, as SetVelocity would drop the path that SetDestination has just asked for.
void NavigationWorld::Reseat(Agent& agent, NavAgentId id) {
    const bool resume = agent.hasPath;
    const glm::vec3 destination = agent.destination, velocity = agent.velocity;
    Leave(agent);
    Join(agent);
    if (resume) {
        SetDestination(id, destination);
    } else if (velocity != glm::vec3(0.0f)) {
        SetVelocity(id, velocity);
    }
}

bool NavigationWorld::RebuildTile(const NavMeshSource& source, NavMesh::TileCoord tile) {
    if (!_crowd) return false;
    _settled = false;
    const bool built = _mesh.RebuildTile(source, tile);
    // The tile's polygons are new: an agent standing on it takes its place
    // on them at once rather than losing its footing.
    const NavGroundRect area = _mesh.TileArea(tile).Grown(0.01f);
    // Runs even when the tile failed to build, as its old polygons may be gone. Reseat neither
    // adds nor erases map entries, so the loop's iterator stays valid.
    for (auto& [id, agent] : _agents) {
        if (!agent.enabled || agent.crowdIndex < 0) continue;
        glm::vec2 at(agent.position.x, agent.position.z);
        if (at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y && at.y <= area.max.y) Reseat(agent, id);
    }
    return built;
}

void NavigationWorld::ClearMesh() {
    _settled = false;
    ResetCrowd();
    _mesh.Clear();
}

// Fails without a crowd or when no polygon lies within the search box, and then leaves both
// outputs as they were; Join counts on that.
bool NavigationWorld::Nearest(glm::vec3 point, unsigned& polyRef, glm::vec3& onMesh) const {
    if (!_crowd) {
        return false;
    }
    const NavMeshBuildSettings& s = _mesh.Settings();
    float center[3] = {point.x, point.y, point.z};
    // Half sizes of the search box. With radius 0.75 and height 2 it reaches 3 to each side and 4
    // up and down; a radius of 0.5 or less reaches 2 sideways.
    float extents[3] = {std::max(2.0f, s.agentRadius * 4), s.agentHeight * 2, std::max(2.0f, s.agentRadius * 4)};
    float nearest[3];
    dtPolyRef ref = 0;
    _mesh.Query()->findNearestPoly(center, extents, _crowd->getFilter(0), &ref, nearest);
    if (!ref) {
        return false;
    }
    polyRef = ref;
    onMesh = ToVec(nearest);
    return true;
}

// Does nothing for an agent that already has a slot, so one agent can never hold two. Speed and
// acceleration come from the agent, radius and height from the mesh settings.
void NavigationWorld::Join(Agent& agent) {
    if (!_crowd || agent.crowdIndex >= 0) {
        return;
    }
    const NavMeshBuildSettings& s = _mesh.Settings();
    dtCrowdAgentParams p{};
    p.radius = s.agentRadius;
    p.height = s.agentHeight;
    p.maxAcceleration = agent.params.acceleration;
    p.maxSpeed = agent.params.speed;
    p.collisionQueryRange = std::max(s.agentRadius, 0.1f) * 12;
    p.pathOptimizationRange = std::max(s.agentRadius, 0.1f) * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.params.avoidOthers) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    }
    p.separationWeight = 2.0f;
    unsigned ref = 0;
    // If Nearest finds nothing, start remains the agent's own position and ref remains 0, which
    // tells the two outcomes apart below.
    glm::vec3 start = agent.position;
    Nearest(agent.position, ref, start);
    float pos[3] = {start.x, start.y, start.z};
    agent.crowdIndex = _crowd->addAgent(pos, &p);
    if (agent.crowdIndex < 0) {
        Log::Warning("Navigation: too many agents; one stands still");
        return;
    }
    // Such an agent still holds a slot, but not in the walking state, so SetDestination and Move
    // turn it away.
    if (!ref) {
        Log::Warning("Navigation: agent at " + Describe(agent.position) + " is not on the navigation mesh");
    } else {
        agent.position = start;
    }
    agent.velocity = glm::vec3(0.0f);
}

// Works for an agent outside the crowd too. The position is kept, so a later Join starts from
// there.
void NavigationWorld::Leave(Agent& agent) {
    if (_crowd && agent.crowdIndex >= 0) {
        _crowd->removeAgent(agent.crowdIndex);
    }
    agent.crowdIndex = -1;
    agent.hasPath = false;
    agent.velocity = glm::vec3(0.0f);
}

void NavigationWorld::ApplyParams(const Agent& agent) {
    if (!_crowd || agent.crowdIndex < 0) {
        return;
    }
    // Starts from the parameters in use, so that what Join chose, such as the avoidance flags,
    // survives. The stopping distance is not among them; Update reads it from the agent.
    dtCrowdAgentParams p = _crowd->getAgent(agent.crowdIndex)->params;
    p.maxSpeed = agent.params.speed;
    p.maxAcceleration = agent.params.acceleration;
    _crowd->updateAgentParameters(agent.crowdIndex, &p);
}

NavAgentId NavigationWorld::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    _settled = false;
    NavAgentId id = _nextAgent++;
    // References into an unordered_map survive later insertions. The id is handed out even when
    // the agent found no slot or no ground.
    Agent& agent = _agents[id];
    agent.position = position;
    agent.params = params;
    Join(agent);
    return id;
}

void NavigationWorld::RemoveAgent(NavAgentId id) {
    _settled = false;
    if (Agent* agent = FindAgent(id)) {
        // The record holds the only copy of the slot index, so the slot is given back before the
        // record is erased.
        Leave(*agent);
        _agents.erase(id);
    }
}

void NavigationWorld::SetAgentEnabled(NavAgentId id, bool enabled) {
    _settled = false;
    Agent* agent = FindAgent(id);
    if (!agent || agent->enabled == enabled) {
        return;
    }
    agent->enabled = enabled;
    if (enabled) {
        Join(*agent);
    } else {
        Leave(*agent);
    }
}

// A refusal at any step returns before the agent is changed, so a path it already follows goes on.
bool NavigationWorld::SetDestination(NavAgentId id, glm::vec3 target) {
    _settled = false;
    Agent* agent = FindAgent(id);
    if (!agent) {
        return false;
    }
    if (!_crowd) {
        Log::Warning("Navigation: no navigation mesh is built; destination " + Describe(target) + " is ignored");
        return false;
    }
    if (agent->crowdIndex < 0) {
        Log::Warning("Navigation: destination " + Describe(target) + " set on a disabled agent is ignored");
        return false;
    }
    if (_crowd->getAgent(agent->crowdIndex)->state != DT_CROWDAGENT_STATE_WALKING) {
        Log::Warning("Navigation: agent at " + Describe(agent->position) +
                     " is off the navigation mesh; destination ignored");
        return false;
    }
    unsigned ref = 0;
    glm::vec3 onMesh;
    if (!Nearest(target, ref, onMesh)) {
        Log::Warning("Navigation: destination " + Describe(target) + " is off the navigation mesh");
        return false;
    }
    float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (!_crowd->requestMoveTarget(agent->crowdIndex, ref, pos)) {
        Log::Warning("Navigation: the crowd refused destination " + Describe(target));
        return false;
    }
    // The point on the mesh is stored, not the requested one, so distances are measured to a place
    // the agent can reach.
    agent->destination = onMesh;
    agent->hasPath = true;
    return true;
}

bool NavigationWorld::HasPath(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    return agent && agent->hasPath;
}

void NavigationWorld::StopPath(Agent& agent) {
    agent.hasPath = false;
    if (_crowd && agent.crowdIndex >= 0) {
        _crowd->resetMoveTarget(agent.crowdIndex);
    }
}

void NavigationWorld::ResetPath(NavAgentId id) {
    _settled = false;
    if (Agent* agent = FindAgent(id)) {
        StopPath(*agent);
    }
}

// Measures along the path once it is planned, and in a straight line while planning still runs.
// Without a path the answer is 0, the same as on arrival, so HasPath tells these apart.
float NavigationWorld::RemainingDistance(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    if (!agent || !agent->hasPath || !_crowd || agent->crowdIndex < 0) {
        return 0;
    }
    const dtCrowdAgent* ag = _crowd->getAgent(agent->crowdIndex);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::length(agent->destination - agent->position);
    }
    constexpr int kMaxCorners = 128;
    float corners[kMaxCorners * 3];
    int count = 0;
    // The corners begin with the agent's own position, which adds nothing. From (0,0,0) round a
    // corner at (3,0,0) to (3,0,4) the sum is 0 + 3 + 4 = 7, where a straight line would give 5.
    _mesh.Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                    ag->corridor.getPathCount(), corners, nullptr, nullptr, &count, kMaxCorners);
    float total = 0;
    glm::vec3 previous = ToVec(ag->npos);
    for (int i = 0; i < count; ++i) {
        glm::vec3 corner = ToVec(&corners[i * 3]);
        total += glm::length(corner - previous);
        previous = corner;
    }
    return total;
}

glm::vec3 NavigationWorld::Velocity(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    return agent ? agent->velocity : glm::vec3(0.0f);
}

void NavigationWorld::SetVelocity(NavAgentId id, glm::vec3 velocity) {
    Agent* agent = FindAgent(id);
    if (!agent) {
        return;
    }
    // Writing zero to an agent that already stands still leaves _settled alone, so a caller doing
    // so each frame does not keep the crowd awake.
    if (velocity != glm::vec3(0.0f) || agent->velocity != glm::vec3(0.0f) || agent->hasPath) _settled = false;
    agent->hasPath = false;
    agent->velocity = velocity;
    if (!_crowd || agent->crowdIndex < 0) {
        return;
    }
    float v[3] = {velocity.x, velocity.y, velocity.z};
    _crowd->requestMoveVelocity(agent->crowdIndex, v);
    // The crowd would otherwise ease into the new velocity at its acceleration.
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->crowdIndex);
    dtVcopy(ag->vel, v);
    dtVcopy(ag->dvel, v);
    dtVcopy(ag->nvel, v);
}

float NavigationWorld::Speed(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    return agent ? agent->params.speed : 0.0f;
}

void NavigationWorld::SetSpeed(NavAgentId id, float speed) {
    _settled = false;
    if (Agent* agent = FindAgent(id)) {
        // A negative speed becomes 0, which holds the agent in place without dropping its path.
        agent->params.speed = std::max(0.0f, speed);
        ApplyParams(*agent);
    }
}

glm::vec3 NavigationWorld::Position(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    return agent ? agent->position : glm::vec3(0.0f);
}

bool NavigationWorld::IsOnNavMesh(NavAgentId id) const {
    const Agent* agent = FindAgent(id);
    return agent && _crowd && agent->crowdIndex >= 0 &&
           _crowd->getAgent(agent->crowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavigationWorld::Move(NavAgentId id, glm::vec3 offset) {
    _settled = false;
    Agent* agent = FindAgent(id);
    if (!agent || !IsOnNavMesh(id)) {
        return;
    }
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->crowdIndex);
    // Starts from the crowd's position rather than the agent record, so several moves between two
    // updates add up.
    glm::vec3 goal = ToVec(ag->npos) + offset;
    float target[3] = {goal.x, goal.y, goal.z};
    ag->corridor.movePosition(target, _mesh.Query(), _crowd->getFilter(0));
    dtVcopy(ag->npos, ag->corridor.getPos());
    // The cached walls around the agent belong to its old place; resetting them makes the crowd
    // collect them afresh.
    ag->boundary.reset();
    agent->position = ToVec(ag->npos);
}

// The target is looked up before anything changes, so a failed warp leaves place and path alone. A
// disabled agent only gets the new position and uses it when it joins.
bool NavigationWorld::Warp(NavAgentId id, glm::vec3 position) {
    _settled = false;
    Agent* agent = FindAgent(id);
    if (!agent) {
        return false;
    }
    unsigned ref = 0;
    glm::vec3 onMesh;
    if (!Nearest(position, ref, onMesh)) {
        Log::Warning("Navigation: cannot warp an agent to " + Describe(position) + ", off the navigation mesh");
        return false;
    }
    bool wasIn = agent->crowdIndex >= 0;
    Leave(*agent);
    agent->position = onMesh;
    if (wasIn) {
        Join(*agent);
    }
    return true;
}

// An obstacle that holds a ref is already carved and is skipped; to change one, Lift it first.
// Disabled ones keep their description and wait.
void NavigationWorld::Place(Obstacle& obstacle) {
    if (!_mesh.Ready() || !obstacle.desc.enabled || obstacle.ref) {
        return;
    }
    // Carve the agent's radius around the obstacle too, so agents pass it
    // without their bodies cutting through.
    const float grow = _mesh.Settings().agentRadius;
    const NavObstacleDesc& d = obstacle.desc;
    if (d.shape == NavObstacleShape::Box) {
        // Only the sides grow, not the height: size (2, 1, 4) with agent radius 0.5 gives half
        // sizes (1.5, 0.5, 2.5).
        glm::vec3 half = glm::abs(d.size) * 0.5f + glm::vec3(grow, 0, grow);
        obstacle.ref = _mesh.AddBox(d.center, half, d.yawRadians);
    } else {
        // The cylinder is given by its foot, so a centre at y = 1 with height 2 is passed as y =
        // 0.
        obstacle.ref = _mesh.AddCylinder(d.center - glm::vec3(0, d.height * 0.5f, 0), std::abs(d.radius) + grow,
                                         std::abs(d.height));
    }
}

void NavigationWorld::Lift(Obstacle& obstacle) {
    if (obstacle.ref) {
        _mesh.RemoveObstacle(obstacle.ref);
        obstacle.ref = 0;
    }
}

NavObstacleId NavigationWorld::AddObstacle(const NavObstacleDesc& desc) {
    _settled = false;
    NavObstacleId id = _nextObstacle++;
    Obstacle& obstacle = _obstacles[id];
    obstacle.desc = desc;
    Place(obstacle);
    return id;
}

void NavigationWorld::SetObstacle(NavObstacleId id, const NavObstacleDesc& desc) {
    _settled = false;
    auto it = _obstacles.find(id);
    // An equal description keeps its carving, so repeating the same values costs no tile work.
    if (it == _obstacles.end() || it->second.desc == desc) {
        return;
    }
    Lift(it->second);
    it->second.desc = desc;
    Place(it->second);
}

void NavigationWorld::SetObstacleEnabled(NavObstacleId id, bool enabled) {
    _settled = false;
    auto it = _obstacles.find(id);
    if (it == _obstacles.end()) {
        return;
    }
    // Edits a copy: with the stored description changed in place, SetObstacle would find both
    // equal and neither lift nor place.
    NavObstacleDesc desc = it->second.desc;
    desc.enabled = enabled;
    SetObstacle(id, desc);
}

void NavigationWorld::RemoveObstacle(NavObstacleId id) {
    _settled = false;
    auto it = _obstacles.find(id);
    if (it != _obstacles.end()) {
        Lift(it->second);
        _obstacles.erase(it);
    }
}

void NavigationWorld::Update(float seconds) {
    if (!_crowd) {
        return;
    }
    // Comes before the settled check, so that obstacle work left on the mesh goes on while the
    // agents stand still.
    bool meshDone = _mesh.Update();
    // A crowd that stood still through the last step, with nothing asked of
    // it since, would only stand still again: most frames of a village where
    // nobody walks.
    if (_settled && meshDone) {
        return;
    }
    if (seconds > 0) {
        _crowd->update(seconds, nullptr);
    }
    // A step of no time proves nothing about standing still, so it never settles the crowd.
    bool settled = meshDone && seconds > 0;
    for (auto& [id, agent] : _agents) {
        if (agent.crowdIndex < 0) {
            continue;
        }
        const dtCrowdAgent* ag = _crowd->getAgent(agent.crowdIndex);
        glm::vec3 before = agent.position;
        agent.position = ToVec(ag->npos);
        // An agent steered by velocity keeps reporting the velocity it was given, not what the
        // crowd made of it.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY) {
            agent.velocity = ToVec(ag->vel);
        }
        // The crowd's own velocity is checked too, since for agents steered by velocity the record
        // does not follow it.
        if (agent.position != before || agent.hasPath || agent.velocity != glm::vec3(0.0f) ||
            ToVec(ag->vel) != glm::vec3(0.0f)) {
            settled = false;
        }
        if (!agent.hasPath) {
            continue;
        }
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
            Log::Warning("Navigation: the path to " + Describe(agent.destination) + " could not be followed");
            StopPath(agent);
            continue;
        }
        // While planning still runs, the corridor's end need not be the destination yet, so
        // arrival is not judged.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
            continue;
        }
        glm::vec3 end = ToVec(ag->corridor.getTarget());
        glm::vec3 gap = end - agent.position;
        float across = glm::length(glm::vec2(gap.x, gap.z));
        // Height is judged apart from ground distance, so an agent right below a target one floor
        // up has not arrived. A stopping distance of 0 is treated as 0.05, and a gap of (0.03,
        // 0.3, 0.04) measures 0.05 across.
        if (across <= std::max(agent.params.stoppingDistance, 0.05f) &&
            std::abs(gap.y) <= _mesh.Settings().agentHeight) {
            StopPath(agent);
            dtCrowdAgent* editable = _crowd->getEditableAgent(agent.crowdIndex);
            // Without this the crowd would brake at the agent's acceleration and let it glide on
            // past its stop.
            dtVset(editable->vel, 0, 0, 0);
            dtVset(editable->dvel, 0, 0, 0);
            dtVset(editable->nvel, 0, 0, 0);
            agent.velocity = glm::vec3(0.0f);
        }
    }
    _settled = settled;
}

}  // namespace engine
