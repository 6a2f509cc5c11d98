// A standing group: a cluster of neutral characters waiting on the track, placed in the level
// layout. It creates its members from the pool "RolePool" (`count` above 0) or collects the
// characters placed under its node, and hands all of them over at once to the crowd of the first
// running member that touches one. Members stay neutral ("Role") until handed over; the group only
// lists them.
#pragma once

#include "kit/GroupControlBase.h"
#include "platform/object/GameObject.h"

#include <string>
#include <vector>

class RoleGroup : public GroupControlBase {
public:
    // Set in the layout.
    std::string roleMesh;
    std::string roleMaterial;
    float range = 0; // the cluster's radius
    int count = 0;   // members to create; 0 or less: collect the characters placed under the node

    bool isJoining = false;
    // Sized `count` (empty slots), or the placed characters: its length bounds a hand-over.
    std::vector<platform::Ref<RoleControl>> groubMembers;
    std::vector<platform::Ref<RoleControl>> roleGroup;

    void Start() override;

    void AddNewMember(RoleControl* member, bool isInit) override;
    void GroupJoin(GroupControlBase* group) override;

private:
    void CreateMembers();
};
