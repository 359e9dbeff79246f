#pragma once
// Processes: one per plug-in instance the host inserts. CProcess is the main
// process interface (controls, chunks, views); CEffectProcess adds effect
// initialisation and the master bypass. Both are shared virtual bases of
// the MIDI and the native-processing process classes, so a process that
// derives from both holds one of each.
//
// Controls are numbered from 1 in the order they are added. Every chunk a
// process keeps in the session is declared first; the defaults answer for
// declared chunks with an empty record and refuse others.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtas/CCustomView.h"
#include "platform/rtas/CPluginControl.h"
#include "platform/rtas/RtasTypes.h"
#include "platform/rtas/SessionChunkRecord.h"

class CProcessGroupInterface;
class CProcessType;
class CEffectType;

/** A chunk a process declared for the session. */
struct DeclaredChunk {
  FourCharCode id;
  std::string description;
  std::int32_t options;  ///< the declaration's third value, kept for the host
};

/** The main process interface. */
class CProcess {
 public:
  CProcess();
  /** Deletes the controls. */
  virtual ~CProcess();
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  // --- Operations the host calls, in the order of the library's slots ---

  /** The host's idle call (user-interface side); the base does nothing. */
  virtual void idle();
  /** The view's size; the base leaves `rect` unchanged. */
  virtual void getViewRect(RtasRect* rect);
  /** A port to draw into, or null when the view goes away; the base keeps it (getViewPort). */
  virtual void setViewPort(HostPort* port);
  /**
   * The size in bytes, header included, of the record chunk `chunkId` needs.
   * The base: kHeaderBytes for a declared chunk, kRtasErrorUnknownChunk otherwise.
   */
  virtual RtasResult getChunkSize(FourCharCode chunkId, long* size);
  /**
   * Fills the record for chunk `chunkId`. The base: a declared chunk gets an
   * empty record (size word kHeaderBytes); others kRtasErrorUnknownChunk.
   */
  virtual RtasResult getChunk(FourCharCode chunkId, SessionChunkRecord* chunk);
  /** Restores chunk `chunkId` from the record. The base: declared chunks answer 0 and change nothing; others kRtasErrorUnknownChunk. */
  virtual RtasResult setChunk(FourCharCode chunkId, SessionChunkRecord* chunk);
  /**
   * The host changes control `control` to `value`. The library's own
   * handling (the base): stores the value in the control and informs the
   * host; kRtasErrorBadControl for a number without a control.
   */
  virtual RtasResult setControlValue(long control, std::int32_t value);
  /** The library's custom-view factory; the base makes none (null). The library owns the view. */
  virtual CCustomView* createCustomView();

  // --- The library's own services ---

  /** Adds a control (owned from now on); answers its number, counting from 1; 0 for null. Set-up path. */
  long addControl(CPluginControl* control);
  /** Number of controls. */
  long getNumControls() const { return static_cast<long>(controls_.size()); }
  /** Control number `control` (from 1), or null. */
  CPluginControl* getControl(long control) const;
  /** The current value of a control. */
  RtasResult getControlValue(long control, std::int32_t* value) const;

  /** Begin of an edit of a control: the host learns the control is touched (nothing without host dispatch). */
  RtasResult touchControl(long control);
  /** End of an edit: the host learns the control is released (nothing without host dispatch). */
  RtasResult releaseControl(long control);
  /**
   * A value change made by the plug-in: the library touches the control,
   * sends the value to the host and releases the control; without host
   * dispatch it sets the control's value directly, through setControlValue.
   */
  RtasResult postControlChange(long control, std::int32_t value);

  /** Declares a session chunk: its id, description and the declaration's third value. */
  RtasResult declareChunk(FourCharCode chunkId, const char* description, std::int32_t options);
  const std::vector<DeclaredChunk>& declaredChunks() const { return chunks_; }
  bool isChunkDeclared(FourCharCode chunkId) const;

  /** The module's process group (also while the process is being constructed). */
  CProcessGroupInterface* getProcessGroup() const;
  /** The type the process was created through; null while it is being constructed. */
  CProcessType* getProcessType() const { return type_; }
  /** The port last given by setViewPort's base, or null. */
  HostPort* getViewPort() const { return port_; }

 private:
  friend class CProcessType;
  void bindToType(CProcessType* type) { type_ = type; }

  std::vector<std::unique_ptr<CPluginControl>> controls_;
  std::vector<DeclaredChunk> chunks_;
  CProcessType* type_ = nullptr;
  HostPort* port_ = nullptr;
};

/** An effect process: initialised once by the library after construction; may name its master-bypass control. */
class CEffectProcess : public virtual CProcess {
 public:
  CEffectProcess();
  ~CEffectProcess() override;

  /** The library initialises the effect (once, after construction): create controls and nodes here. The base does nothing. */
  virtual void effectInit();

  /** Tells the library which control is the master bypass (0: none). */
  void defineMasterBypassControl(long control);
  long getMasterBypassControl() const { return masterBypass_; }

  /** The process's type as an effect type, or null when it is another kind of type. */
  CEffectType* getEffectType() const;

  /** The library's set-up of the process: runs effectInit once (a throw counts as kRtasErrorPlugInFault). Host's set-up path. */
  RtasResult initializeEffect();
  bool isInitialized() const { return initialized_; }

 private:
  long masterBypass_ = 0;
  bool initialized_ = false;
};
