/*
 * Loads a model's state from an XML file when the object is made and writes it back after changes.
 * A change notification sets a pending flag and posts one request to the model's invoker; the
 * request comes back through the shared pointer into Save, which does nothing unless the flag is
 * set. Disabling the model is a second way into Save, so a waiting change does not depend on the
 * posted request being run.
 */
#include "Zolva/Audio/Plugin/Model/CGlobalModelAutoLoadSaveUtility.h"

#include "Zolva/Audio/Plugin/Model/CGlobalModelSaveRequest.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <cstring>

namespace {

const char kGlobalModelRoot[] = "Global";

} // namespace

CGlobalModelAutoLoadSaveUtility::CGlobalModelAutoLoadSaveUtility(Zolva::AppEngine::ISkinModel* model,
                                                                 const char* xmlFilePath)
    : m_pModel(model), m_SavePending(false), m_FilePath(xmlFilePath ? xmlFilePath : ""),
      m_ChangeListener(this, &CGlobalModelAutoLoadSaveUtility::OnModelChanged),
      m_EnabledListener(this, &CGlobalModelAutoLoadSaveUtility::OnModelEnabledChanged),
      m_pAlive(std::make_shared<CGlobalModelAutoLoadSaveUtility*>(this))
{
    const char* name = m_pModel ? m_pModel->GetName() : nullptr;
    if (name && *name)
        m_ObjectName = name;
    else
    {
        // An unnamed model is stored under the file's own name, so a path ending in "Synth.xml"
        // gives the object name "Synth".
        const Zolva::System::CFilePath file(m_FilePath.GetString());
        m_ObjectName.Attach(file.GetFileNameWithoutExtension());
    }
    if (!m_pModel)
        return;
    // Loading comes before the listeners are added, so changes that reading the file makes to the
    // model do not schedule a save of what was just read.
    Load();
    m_pModel->GetPersistentChangedEvent().AddListener(&m_ChangeListener);
    m_pModel->GetEnabledChangedEvent().AddListener(&m_EnabledListener);
}

CGlobalModelAutoLoadSaveUtility::~CGlobalModelAutoLoadSaveUtility()
{
    if (m_pModel)
    {
        m_pModel->GetPersistentChangedEvent().RemoveListener(&m_ChangeListener);
        m_pModel->GetEnabledChangedEvent().RemoveListener(&m_EnabledListener);
    }
    *m_pAlive = nullptr;
}

void CGlobalModelAutoLoadSaveUtility::Load()
{
    if (m_FilePath.IsEmpty() || !Zolva::System::CFilePath::FileExists(m_FilePath.GetString()))
        return;
    Zolva::Serialization::CXmlDataObject document(kGlobalModelRoot,
                                                  Zolva::Serialization::CXmlDataObject::ModeAttributes);
    if (!document.LoadFromFile(m_FilePath.GetString()))
        return;
    const char* root = document.GetElementName();
    if (!root || std::strcmp(root, kGlobalModelRoot) != 0)
        return;
    document.ReadObject(m_ObjectName.GetString(), *m_pModel);
}

void CGlobalModelAutoLoadSaveUtility::OnModelChanged()
{
    if (m_SavePending)
        return;
    // Set before posting because Save returns at once without it, and the direct call below needs
    // it too.
    m_SavePending = true;
    Zolva::System::IThreadInvoker* invoker = m_pModel->GetThreadInvoker();
    if (!invoker || !invoker->Post(new Zolva::Audio::Plugin::CGlobalModelSaveRequest(m_pAlive), true))
        Save();
}

void CGlobalModelAutoLoadSaveUtility::OnModelEnabledChanged()
{
    if (!m_pModel->IsEnabled())
        Save();
}

void CGlobalModelAutoLoadSaveUtility::Save()
{
    if (!m_SavePending || !m_pModel)
        return;
    // Cleared before writing, so a failed write leaves the object ready for the next change to
    // schedule another save.
    m_SavePending = false;
    Zolva::Serialization::CXmlDataObject document(kGlobalModelRoot,
                                                  Zolva::Serialization::CXmlDataObject::ModeAttributes);
    if (document.WriteObject(m_ObjectName.GetString(), *m_pModel))
        document.SaveToFile(m_FilePath.GetString());
}
