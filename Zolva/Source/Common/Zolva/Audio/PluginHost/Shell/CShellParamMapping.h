#pragma once

#include <deque>
#include <vector>

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"
#include "Zolva/Core/Core/Commands/TCommand.h"

class CParameterListener;

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The plug-in shell's parameter mapping, learn mode and MIDI routing for its plug-in. Mapping slot i is entry i of
// the mapping table (the mapping property's value), mapping control i, name string i and enabled parameter i;
// entries of this plug-in carry its plug-in property index, and every operation below does nothing (or returns
// false) while that index is -1. Every mapped hosted parameter is mirrored on its mapping control
// (CMappedParameter). The mirror runs one way only: a change of a mapping control is not applied to the hosted
// parameter here (that belongs to the DSP that runs the plug-in). The routing edits go to the routing property's
// table (kind 0: the shell's ports, kind 1: hosted plug-ins).
//
// Threads: the model thread. The learners and mirrors post their handlers to the model thread; a listener that goes
// is disconnected at once and deleted after the calls already posted for it, and the shell's Disconnect drops
// whatever is still posted for them. Owned by the shell, which must outlive it.
class CShellParamMapping
{
public:
    typedef CLoadAudioPluginAction::CParamLearner CParamLearner;
    typedef CLoadAudioPluginAction::CMappedParameter CMappedParameter;
    typedef CLoadAudioPluginAction::MIDIInSpec MIDIInSpec;

    // The message string's texts of the mapping commands.
    static constexpr const char* kNotEnoughControlsMessage = "Not enough controls for all parameters.";
    static constexpr const char* kMappedToText = " mapped to ";
    // The message boxes of the mapping commands when no message string is bound (map all) or always (one item).
    static constexpr const char* kNotEnoughControlsBoxText =
        "All parameters could not be mapped: not enough controls available.";
    static constexpr const char* kNotEnoughControlsBoxTitle = "Not Enough Controls for All Parameters";
    static constexpr const char* kMappingFailedBoxText = "Could not map parameter: all controls are already assigned.";
    static constexpr const char* kMappingFailedBoxTitle = "Parameter Mapping Failed";

    explicit CShellParamMapping(CLoadAudioPluginAction& shell);
    // Frees what is left (DeleteAll).
    ~CShellParamMapping();

    CShellParamMapping(const CShellParamMapping&) = delete;
    CShellParamMapping& operator=(const CShellParamMapping&) = delete;

    // Follows the mapping property (when bound) and builds the mirrors; Disconnect stops following.
    void Connect();
    void Disconnect();
    // A plug-in was taken: the learners again when learn mode is on, and the mirrors.
    void OnPluginLoaded();
    // The plug-in goes: learn mode off, learners and mirrors retired.
    void OnPluginReleased();
    // Deletes learners, mirrors and retired listeners without disconnecting them (the hosted parameters may be
    // gone); only for the shell's destruction.
    void DeleteAll();

    // Toggles hosted parameter p's assignment in the table (a copy the caller stores): an assignment of p is removed
    // (every one); else p takes the first unmapped entry of the table that is not this plug-in's, else a new entry at
    // the end while the table is shorter than the mapping controls (false, table unchanged, when it is not). A new
    // assignment sets the control to the hosted parameter's position and writes "<parameter> mapped to <control>"
    // into the message string. p = -1 removes every assignment of this plug-in. True when the table changed.
    bool AssignParam(CParamsMappingTable& table, int pluginParamIndex);
    // AssignParam on a copy of the mapping property's table, stored when it changed, in one gesture on the property.
    // False (nothing happens) when the mapping property is not bound.
    bool ToggleParamMapping(int pluginParamIndex);
    // Assigns each listed hosted parameter (indices the plug-in does not have are passed over) on a copy of the
    // table, stored when one was assigned, in one gesture. False when the slots ran out.
    bool AssignParams(const std::vector<int>& pluginParamIndices);
    // Replaces this plug-in's assignments by hosted parameters 0, 1, ... on the free slots, as many as fit; the
    // message string then says when not all fitted.
    void MapAllParams();
    // The per-parameter items of the mapping menu (-1: reset all assignments).
    void MapParamCommand(int pluginParamIndex);
    // This plug-in's assigned hosted parameters, in slot order.
    std::vector<int> GetAssignedParams() const;
    // The slot of hosted parameter p in the table, -1 when not assigned.
    int FindSlot(int pluginParamIndex) const;
    // Whether hosted parameter i of count is assigned, for i from 0 to count - 1.
    std::vector<bool> GetAssignedFlags(int count) const;

    // Switches learn mode and starts or stops the learners.
    void ToggleLearnMode();
    bool IsLearnMode() const { return m_LearnMode; }
    // One learner per hosted parameter, armed when the parameter is not assigned; nothing when learners exist.
    void StartLearning();
    // Disconnects the learners and deletes them on the model thread.
    void StopLearning();
    // The learn step of a learner: maps the parameter as one edit of the skin; when it found no free control, the
    // message string says so. True when mapped.
    bool Learn(int pluginParamIndex, const char* failedMessage);

    // Rebuilds the mirrors of this plug-in's assigned parameters on their controls from the mapping table, and the
    // slots' names and enabled parameters.
    void BuildMappedParameters();
    // Deletes the mirrors, arms every learner and resets the names and enabled parameters of the unassigned slots.
    void ClearMappedParameters();
    const std::vector<CParamLearner*>& GetLearners() const { return m_Learners; }
    const std::vector<CMappedParameter*>& GetMappedParameters() const { return m_MappedParameters; }
    // The mapping property's table, null when it holds none or is not bound.
    const CParamsMappingTable* GetMappingTable() const;

    // Each edits a copy of the routing property's table and stores it (in one gesture) when it changed; nothing
    // without a bound routing property holding a table. Port -1 means every port.
    void ConnectMIDIInput(MIDIInSpec input);
    void DisconnectMIDIInput(MIDIInSpec input);
    void ConnectMIDIOutput(int port);
    void DisconnectMIDIOutput(int port);
    // The routing property's table, null when it holds none or is not bound.
    const CMIDIRoutingTable* GetRoutingTable() const;

    // Disconnects the listener and has it deleted on the model thread after the calls already posted for it (at once
    // without an invoker).
    void RetireListener(CParameterListener* listener);
    // Deletes every retired listener at once (their posted calls are dropped).
    void DeleteRetiredListeners();

private:
    int GetMappingControlCount() const;
    // Writes the text into the message string in a gesture (nothing when unbound).
    void ShowMessage(const char* text);
    // Runs the edit on a copy of the routing table, stored when the edit reports a change.
    template <class Edit>
    void EditRoutingTable(Edit edit);
    // Deletes the oldest retired listener (posted once per retired listener).
    void DeleteRetiredListener();

    CLoadAudioPluginAction& m_Shell;
    bool m_LearnMode;
    std::vector<CParamLearner*> m_Learners;
    std::vector<CMappedParameter*> m_MappedParameters;
    // Disconnected listeners waiting for their posted deletion, oldest first.
    std::deque<CParameterListener*> m_RetiredListeners;
    Core::TCommand<CShellParamMapping> m_MappingPropertyChangedCommand;
    Core::TCommand<CShellParamMapping> m_DeleteRetiredCommand;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
