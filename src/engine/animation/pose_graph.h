#pragma once
// What lies over an animator's state machines: a small graph of clips and mixers whose output is the pose.
// Looping and one-shot clips stack by inserting a mixer above what was there before; a layer mixer gives an
// input a body mask or makes it additive. Nodes are named by handles that read as invalid once the node is
// destroyed, and every operation on an invalid handle does nothing, so rebuilding the graph under a running
// clip routine is safe.

#include <cstdint>
#include <vector>

#include "engine/animation/pose.h"

namespace eng {

class Clip;
class ClipTable;

struct PoseNode {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0: no node.
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const PoseNode&, const PoseNode&) = default;
};

/// The state machines' pose, with the clip table to read their clips from (the animator's own when null).
class ControllerSource {
public:
    virtual ~ControllerSource() = default;
    virtual void EvaluateController(const ClipTable* table, bool additive, Pose& pose, RootDelta& root) = 0;
};

class PoseGraph {
public:
    PoseGraph();

    /// The animator's state machines; always valid, never destroyed.
    PoseNode controller() const { return controller_; }
    /// What the animator shows; the state machines unless set. An invalid output shows the state machines.
    PoseNode output() const { return output_; }
    void SetOutput(PoseNode node);

    /// The state machines read through another clip table (a swapped set of clips fading in).
    PoseNode AddController(const ClipTable* table);
    PoseNode AddClip(const Clip* clip, float speed = 1);
    /// Blends its inputs by their weights (normalised when they do not add up to 1).
    PoseNode AddMixer(int inputs);
    /// Input 0 is the base; each further input lies over it by its weight, masked or additive as set.
    PoseNode AddLayerMixer(int inputs);

    bool Valid(PoseNode node) const;
    /// Disconnects the node from everything and frees it.
    void Destroy(PoseNode node);

    int InputCount(PoseNode node) const;
    void SetInputCount(PoseNode node, int count);
    PoseNode Input(PoseNode node, int port) const;
    float InputWeight(PoseNode node, int port) const;
    void SetInputWeight(PoseNode node, int port, float weight);
    /// The node that `node` feeds, if any.
    PoseNode OutputOf(PoseNode node) const;
    /// Feeds `source` into a port of `target`, taking it from wherever it fed before. False if either is invalid.
    bool Connect(PoseNode source, PoseNode target, int port);
    void Disconnect(PoseNode target, int port);
    void SetLayerMask(PoseNode layerMixer, int port, const BodyMask& mask);
    void SetLayerAdditive(PoseNode layerMixer, int port, bool additive);

    // Clip nodes: time in seconds of the clip, advanced by speed times the animator's frame time.
    const Clip* ClipOf(PoseNode node) const;
    float Time(PoseNode node) const;
    void SetTime(PoseNode node, float seconds);
    float Speed(PoseNode node) const;
    void SetSpeed(PoseNode node, float speed);
    /// A one-shot clip that has played to its end.
    bool IsDone(PoseNode node) const;

    /// Advances every clip that reaches the output, then gives the output's pose and root motion.
    void Evaluate(float dt, ControllerSource& source, Pose& pose, RootDelta& root);
    /// The whole graph back to the state machines alone; handles to the rest stay invalid.
    void Clear();

private:
    enum class Kind : uint8_t { Free, Controller, Clip, Mixer, LayerMixer };
    struct Port {
        PoseNode source;
        float weight = 0;
        bool masked = false;
        BodyMask mask;
        bool additive = false;
    };
    struct Node {
        Kind kind = Kind::Free;
        uint32_t generation = 0;
        std::vector<Port> inputs;
        PoseNode feeds;
        int feedsPort = -1;
        const Clip* clip = nullptr;
        const ClipTable* table = nullptr;
        float time = 0, previousTime = 0, speed = 1;
        uint64_t advancedIn = 0;
        bool visiting = false;
    };

    PoseNode Add(Kind kind, int inputs);
    Node* Get(PoseNode node);
    const Node* Get(PoseNode node) const;
    Port* InputOf(PoseNode node, int port);
    void Advance(PoseNode node, float dt);
    void EvaluateNode(PoseNode node, bool additive, ControllerSource& source, Pose& pose, RootDelta& root);

    std::vector<Node> nodes_;
    std::vector<uint32_t> free_;
    PoseNode controller_;
    PoseNode output_;
    uint64_t evaluation_ = 0;
    uint32_t generations_ = 0;  ///< Every node ever made has its own.
};

}  // namespace eng
