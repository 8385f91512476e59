#pragma once
// Reads an ASCII DXF file into the drawing held in memory: the layers of the
// LAYER table, the block definitions of BLOCKS and the entities of ENTITIES,
// sorted into the layers' entity lists by kind.
//
//   DXF_read_report report;
//   std::unique_ptr<DXF_Object> drawing = create_from_file("rysunek.dxf", &messages, &report);
//
// Sections come in any order; sections the drawing does not use (CLASSES,
// OBJECTS, THUMBNAILIMAGE, ...) are passed over. Texts of files up to R2004
// are windows-1250, of R2007 and later UTF-8; "\U+XXXX" escapes are decoded.
//
// Errors: a bad record of ENTITIES (a number that does not parse, an entity
// that cannot be made, a reference to a block that is not defined, a polyline
// or mesh that breaks its limits) asks the user whether to go on, with
// "continue for all" so that a damaged file asks once; OK drops that record and
// goes on, Cancel stops. Any other error stops the read. What was read before
// a stop stays in the drawing, and the report tells a complete read from an
// incomplete one. Every message names the line at which it was found.
#include "drawing/containers.h"
#include "drawing/dxf_sink.h"
#include "drawing/entities.h"
#include "platform/mapped_file.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen::platform {
class Messages;
}

namespace zen {

// The reader's error: the message, and for a line number of 0 or more a line
// break and "Nastąpił błąd w lub w pobliżu linii numer " with the number.
class DXF_read_exception : public std::runtime_error {
public:
  DXF_read_exception(const std::string& message, std::int64_t line);
  // The message without the line part, and the line (-1 when none).
  const std::string& bare_message() const { return bare_; }
  std::int64_t line() const { return line_; }

private:
  std::string bare_;
  std::int64_t line_;
};

// What one read met and counted.
struct DXF_read_message {
  std::string text;        // without the line part
  std::int64_t line = -1;  // -1 when the message names no line
  bool error = true;       // false for a warning that lost nothing
};

struct DXF_read_report {
  // The read reached the end of the file without losing a record.
  bool complete = true;
  // The read stopped on an error, or the user cancelled it.
  bool stopped = false;
  // The file could not be opened or read at all; platform::last_read_failure
  // of the reading thread says why.
  bool unreadable = false;
  std::vector<DXF_read_message> messages;
  // The records of the ENTITIES section other than VERTEX, ATTRIB and SEQEND
  // (the parts of the record they follow), by kind and by layer, whether the
  // drawing uses the kind or not.
  std::int64_t entity_records = 0;
  std::map<std::string, std::int64_t> records_by_kind;
  std::map<std::string, std::int64_t> records_by_layer;
  // The group 1 texts of every TEXT and ATTRIB of ENTITIES in file order, when asked for.
  std::vector<std::string> texts;
  // The parts the ENTITIES section was read in at once; 0 when read in one.
  std::size_t entity_parts = 0;
};

// The groups of one record, by the codes that the entities use.
struct abstract_entity {
  Point3D p1, p2, p3, p4;           // 10.., 11.., 12.., 13..
  double rad_hgt = 0;               // 40
  double angle1 = 0, angle2 = 0;    // 50, 51
  double fv1 = 0, fv2 = 0, fv3 = 0;  // 41, 42, 43
  double thickness = 0;             // 39
  double elev = 0;                  // 38
  std::int32_t colour = 0;          // 62
  std::int32_t flag_70 = 0, flag_71 = 0, flag_72 = 0, flag_73 = 0, flag_74 = 0;
  std::int32_t attflag = 0;  // 66
  std::string namestr;       // 2
  std::string tagstr;        // 1
  std::string promptstr;     // 3
  std::string layer;         // 8, as in the file (not decoded)
  Point3D OCS_Z{0, 0, 1};    // 210, 220, 230
  // Empties the record; the texts keep their room for the next one.
  void clear() {
    p1 = p2 = p3 = p4 = Point3D{};
    rad_hgt = angle1 = angle2 = fv1 = fv2 = fv3 = thickness = elev = 0;
    colour = flag_70 = flag_71 = flag_72 = flag_73 = flag_74 = attflag = 0;
    namestr.clear();
    tagstr.clear();
    promptstr.clear();
    layer.clear();
    OCS_Z = {0, 0, 1};
  }
};

// What a reader of routes takes from a DXF file: the layer table and the
// plan lines of ENTITIES, in file order, with their layer names decoded.
class DXF_route_sink {
public:
  virtual ~DXF_route_sink() = default;
  // A section met, by its name, before it is read.
  virtual void section(const std::string& /*name*/) {}
  // The LAYER table begins.
  virtual void layer_table() {}
  // Every entry of the LAYER table, duplicates included.
  virtual void layer_entry(const std::string& name) = 0;
  // A LINE: its layer, start and end.
  virtual void line(const std::string& layer, const Point3D& start, const Point3D& end) = 0;
  // The vertices of a POLYLINE that is no mesh (x, y, z as read), or of an
  // LWPOLYLINE (`lightweight`; z 0, every vertex as read, repeats kept).
  virtual void polyline(const std::string& layer, const std::vector<Point3D>& points, bool lightweight) = 0;
  // A record of ENTITIES whose number could not be read.
  virtual void bad_record(const std::string& /*message*/) {}
};

// The few names met last, each with what it stands for: the records of a
// drawing switch among a few layers and kinds, and comparing a name with these
// costs less than hashing it.
template <typename T>
class RecentNames {
public:
  T* find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.value && e.name == name) return e.value;
    return nullptr;
  }
  void put(std::string_view name, T* value) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.name.assign(name);
    e.value = value;
  }
  void clear() {
    for (Entry& e : entries_) e.value = nullptr;
  }

private:
  struct Entry {
    std::string name;
    T* value = nullptr;
  };
  std::array<Entry, 8> entries_;
  std::size_t next_ = 0;
};

// The memory a caller that reads drawing after drawing (the preview, after
// each edit) lends the reader: kept from one read to the next, a large drawing
// is joined into pages the process already has instead of fresh ones.
struct DXF_read_buffer {
  std::unique_ptr<char[]> bytes;
  std::size_t capacity = 0;
};

class DXF_StreamRead;

class DXF_Reader {
public:
  // Reads the file at `path` where the system keeps it, without copying it;
  // std::runtime_error when it cannot be opened or is no regular file.
  static DXF_Reader from_file(const std::string& path);
  // Reads the bytes of `pieces` joined, into `reuse` when given (as from_file).
  static DXF_Reader from_pieces(std::span<const std::string_view> pieces, DXF_read_buffer* reuse = nullptr);
  // Reads the bytes given (the reader keeps its own copy).
  explicit DXF_Reader(std::string_view bytes);
  // Whether the file read changed while it was read (written to, or cut
  // short by another program): read_file() then refuses what it read.
  bool file_changed() const { return mapped_ && mapped_->changed(); }

  // Questions and messages go to `messages` (none: every question is answered
  // OK and nothing is shown). `collect_texts` fills the report's texts.
  void set_messages(platform::Messages* messages) { messages_ = messages; }
  void set_collect_texts(bool on) { collect_texts_ = on; }
  // Hands the layer table and the lines of ENTITIES to `sink` as they are read.
  void set_route_sink(DXF_route_sink* sink) { sink_ = sink; }
  // Decodes every text as UTF-8 (true) or windows-1250 (false) whatever the
  // file's version says.
  void set_texts_utf8(bool utf8) {
    utf8_ = utf8;
    utf8_fixed_ = true;
  }

  // Reads an ENTITIES section of at least `min_bytes` (counted to the end of
  // the file) in `pieces` parts at once, when neither a route sink nor the
  // texts are asked for; 0 or 1 reads every section in one part. The drawing,
  // the report and the messages are those of a read in one part: a layer
  // missing from the layer table is added where the read in one would have
  // added it, and a part that meets an error, a question or a record that
  // runs into the next part sends the section back to be read in one part.
  // By default the pieces are three for each hardware thread (2 to 8), from
  // 256 kB on (below that starting the threads costs more than it saves).
  void set_parallel(std::size_t pieces, std::size_t min_bytes) {
    pieces_ = pieces;
    parallel_min_bytes_ = min_bytes;
  }
  // The parts the last ENTITIES section was read in; 0 when read in one.
  std::size_t parallel_pieces() const { return parallel_pieces_; }

  // Reads the whole file; answers false when the read stopped on an error.
  bool read_file();

  Point3D get_min_extent() const { return min_extents_; }
  Point3D get_max_extent() const { return max_extents_; }
  // What the read met; the counts by kind and layer are filled on each call.
  const DXF_read_report& report();
  // Hands the layers over; the reader keeps none.
  std::vector<std::unique_ptr<DXF_Layer>> release_control_of_layers();
  // Drops, from the last to the first, every layer without an entity list;
  // answers whether a layer is left.
  bool remove_empty_layers();
  // The index of the layer named exactly so, -1 when none.
  int layer_num(const std::string& layername) const;
  // The list of block definitions, or none.
  Entity_List* block_list() const;

private:
  struct Group {
    int code = -2;
    std::string_view value;
  };
  enum class RecordKind {
    Other, Point, Text, Line, Circle, Ellipse, Arc, Face3D, Solid, Attdef, Attrib, Insert, Polyline, LwPolyline
  };
  // An insert whose block is linked once the block definitions are all known.
  struct PendingInsert {
    Insert_* insert;
    Block_* owner;      // the block definition holding it, none in ENTITIES
    DXF_Layer* layer;  // the layer holding it in ENTITIES
    std::int64_t line;
  };
  // A list a part of ENTITIES made: the entities of one kind in one layer of
  // the reader that split the section, in the order the part met them.
  struct PartList {
    DXF_Layer* layer;
    std::string_view kind;
    std::unique_ptr<PartEntities> list;
  };
  // Thrown inside a part of ENTITIES when the part cannot stand for the read in one.
  struct PartGivenUp {};
  // The parts of ENTITIES read while the file was written (see DXF_StreamRead):
  // in `data`, from `begin` on, the last one read to the section's end.
  struct StreamedParts {
    const char* data = nullptr;
    std::size_t begin = 0;
    std::vector<std::unique_ptr<DXF_Reader>>* parts = nullptr;
  };
  friend class DXF_StreamRead;

  // Lines and groups.
  // The position of the first LF or CR from p, or the end of the text.
  std::size_t line_end(std::size_t p) const;
  bool read_line(std::string_view& line);
  bool read_group(Group& g);
  void push_back_group(const Group& g);
  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void fail_at(const std::string& message, std::int64_t line) const;
  double value_as_real(std::string_view v) const;
  std::int32_t value_as_integer(std::string_view v) const;
  std::string text_of(std::string_view raw) const;

  // Sections. With `stop_before`, the read stops before the section of that
  // name (at its group 0) and answers whether it met it.
  bool read_sections(std::string_view stop_before = {});
  // The BOM at the text's start, when the read is there.
  void read_bom();
  void read_header();
  void read_tables();
  void read_layer_table();
  void read_blocks();
  void read_block();
  void read_entities();
  // Reads the section in parts at once; false when it must be read in one.
  bool read_entities_in_parts();
  // Takes the entities of `parts`, read in order from pos_ on, as a read in
  // one would have placed them; false, with nothing taken, when one of them
  // could not stand for it.
  bool take_parts(std::vector<std::unique_ptr<DXF_Reader>>& parts);
  // Reads a part on the calling thread, its entities in memory of its own.
  static void read_part_here(DXF_Reader& part);
  // The starts of the parts after the first, from `start` on: lines of group
  // code 0 that begin a record that stands alone.
  std::vector<std::size_t> split_points(std::size_t start, std::size_t parts) const;
  std::optional<std::size_t> record_start_from(std::size_t p) const;
  // A part of ENTITIES read by its own reader, from pos_ to part_end_, in the
  // whole reader's text or in `data` (`size` bytes readable).
  DXF_Reader(const DXF_Reader& whole, std::size_t begin, std::size_t end, bool last);
  DXF_Reader(const DXF_Reader& whole, const char* data, std::size_t size, std::size_t begin, std::size_t end,
             bool last);
  void read_part();
  // Reads up to the next record of the section and gives its name; false at
  // the section's ENDSEC.
  bool next_record(std::string_view section, std::string_view& word);
  void skip_section(std::string_view name);
  void check_inside_section(const Group& g, std::string_view section) const;

  // Records.
  static RecordKind kind_of(std::string_view name);
  void read_entity_groups(abstract_entity& rec);
  // When the record whose group 0 was just read is one its writer wrote
  // from values (written_): takes its first groups from them into `rec` and
  // goes on after them; false to read them.
  bool take_written(abstract_entity& rec);
  DXF_Layer& layer_for(const std::string& raw_name);
  std::int32_t colour_for(const abstract_entity& rec, const DXF_Layer& layer) const;
  EntityPtr make_simple_entity(RecordKind kind, const abstract_entity& rec, const DXF_Layer& layer);
  std::unique_ptr<Attrib_> make_attrib(const abstract_entity& rec) const;
  EntityPtr read_insert(abstract_entity& rec, DXF_Layer& layer, Block_* owner, std::int64_t line, bool counted);
  EntityPtr read_polyline(abstract_entity& rec, Block_* owner, DXF_Layer*& layer, bool counted);
  EntityPtr read_lwpolyline(abstract_entity& rec, DXF_Layer*& layer, bool counted);
  // Reads one record whose group 0 has been read; answers its entity (none
  // for a record that makes none) and its layer.
  EntityPtr read_entity(std::string_view name, Block_* owner, DXF_Layer*& layer);
  void skip_record(std::string& raw_layer);
  void count_record(std::string_view kind, const std::string& raw_layer);
  // As DXF_Layer::add_entity_to_layer, quicker for many entities.
  void add_to_layer(DXF_Layer& layer, EntityPtr e);
  // The list of that kind in that layer, made when missing; in a part's
  // reader, the part's own list of them.
  Entity_List& list_for(DXF_Layer& layer, std::string_view kind);
  PartEntities& part_list_for(DXF_Layer& layer, std::string_view kind);
  void note_text(const std::string& raw);

  // Blocks.
  void link_blocks();
  Block_* find_block(const std::string& name) const;
  void drop_insert(const PendingInsert& p);

  void message(const std::string& text, std::int64_t line, bool error);
  // The question of a bad record of ENTITIES; false when the user cancels.
  bool ask_to_go_on(const DXF_read_exception& e);
  void finish_extents();

  // Room for a text of n bytes and its padding: in `reuse` when given, else in `own`.
  static char* buffer_for(std::size_t n, DXF_read_buffer* reuse, std::unique_ptr<char[]>& own);
  // The text of the file, followed by padding.
  DXF_Reader(std::unique_ptr<char[]> bytes, std::size_t size);
  // The text of the file in a buffer lent by the caller, followed by padding.
  DXF_Reader(const char* lent, std::size_t size);
  std::unique_ptr<char[]> bytes_;  // none in a part's reader, which reads the whole reader's
  // The file the text is, when read from one (none in a part's reader).
  std::unique_ptr<platform::MappedFile> mapped_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;  // of the text, without the padding
  // The text that follows when the read reaches the end of this one, with its
  // padding (a file read while written: its blocks, then its entities).
  const char* next_data_ = nullptr;
  std::size_t next_size_ = 0;
  StreamedParts streamed_;
  bool took_streamed_ = false;
  std::size_t pos_ = 0;
  std::int64_t Line_num = 0;
  bool backflag_ = false;
  Group back_;
  // Where the last group read began (its code line, or the empty lines before
  // it) and the lines read before it; the same of the group put back.
  std::size_t group_pos_ = 0;
  std::int64_t group_line_ = 0;
  std::size_t back_pos_ = 0;
  std::int64_t back_line_ = 0;
  // Reading ENTITIES in parts.
  std::size_t pieces_ = 0;
  std::size_t parallel_min_bytes_ = std::size_t{256} << 10;
  std::size_t parallel_pieces_ = 0;
  const DXF_Reader* whole_ = nullptr;  // in a part's reader: the reader that split the section
  std::size_t part_begin_ = 0;
  std::size_t part_end_ = 0;
  bool part_last_ = false;
  bool part_read_ = false;
  std::vector<PartList> part_lists_;
  std::map<std::pair<const DXF_Layer*, const char*>, PartEntities*> part_list_of_;
  // In a part read while its text is written: the entities the writer wrote
  // from values in the pieces it reads, each piece's from `base` on in the
  // text, in order; where the next one may be; how many were taken.
  struct WrittenRun {
    std::size_t base;
    std::span<const WrittenEntity> entities;
  };
  std::vector<WrittenRun> written_;
  std::size_t written_run_ = 0;
  std::size_t written_next_ = 0;
  std::size_t written_taken_ = 0;
  // In a part: the layers it met that the whole reader did not have, by the
  // name as in the file, stood in for until the parts are joined.
  std::vector<std::pair<std::string, std::unique_ptr<DXF_Layer>>> stand_ins_;
  std::unordered_map<std::string, DXF_Layer*> stand_in_index_;
  bool utf8_ = false;
  bool utf8_fixed_ = false;
  DXF_route_sink* sink_ = nullptr;
  bool blocks_read_ = false;
  bool continue_for_all_ = false;
  bool collect_texts_ = false;
  bool header_extents_ = false;
  platform::Messages* messages_ = nullptr;
  Point3D min_extents_;
  Point3D max_extents_;
  std::vector<std::unique_ptr<DXF_Layer>> DXF_Layers;
  std::unordered_map<std::string, std::size_t> layer_index_;  // by the name as in the file
  RecentNames<DXF_Layer> recent_layers_;  // by the name as in the file
  Entity_List* blocks_ = nullptr;
  std::unordered_map<std::string, Block_*> block_by_name_;
  std::vector<PendingInsert> pending_;
  bool in_entities_ = false;
  abstract_entity rec_;
  abstract_entity vertex_;
  std::string skipped_layer_;
  std::unordered_map<std::string, std::int64_t> kind_counts_;
  std::unordered_map<std::string, std::int64_t> layer_counts_;  // by the name as in the file
  RecentNames<std::int64_t> recent_kind_counts_;
  RecentNames<std::int64_t> recent_layer_counts_;
  std::map<std::pair<const DXF_Layer*, const char*>, Entity_List*> list_of_;
  // The lists the last entities went to, with their layers and kinds.
  struct RecentList {
    const DXF_Layer* layer = nullptr;
    const char* kind = nullptr;
    Entity_List* list = nullptr;
    PartEntities* part = nullptr;
  };
  std::array<RecentList, 8> recent_lists_{};
  std::size_t next_recent_list_ = 0;
  DXF_read_report report_;
};

// Reads a drawing while a DXF_Writer writes it (its listener): the header
// and the tables as soon as they are written, then the entities piece by
// piece on the pool's threads: each finished piece is copied into `buffer`
// and, once the copies reach far enough, a part of the entities is read from
// there while the drawing goes on. finish() reads the blocks, which come last
// (the arc blocks are known only once every entity is written), and takes the
// parts. The drawing, the report and the messages are always those of the
// whole file read by create_from_pieces: whatever the stream could not stand
// for (a part that gives up, a message, a piece missing, a buffer too small
// for the drawing) leaves the file to be read anew that way, as does a drawing
// of a single piece, which has nothing to read while it is written.
class DXF_StreamRead final : public DrawingListener {
public:
  // `part_bytes`: about the most a part holds.
  explicit DXF_StreamRead(DXF_read_buffer& buffer, std::size_t part_bytes = std::size_t{256} << 10);
  ~DXF_StreamRead() override;
  DXF_StreamRead(const DXF_StreamRead&) = delete;
  DXF_StreamRead& operator=(const DXF_StreamRead&) = delete;

  void head_written(std::string_view head) override;
  void piece(std::size_t index, std::string_view bytes, bool last, std::span<const WrittenEntity> written) override;
  // Stops reading: the jobs waiting are dropped, those running waited for.
  // Called before the writer that tells this reader of its pieces goes.
  void stop();

  // The drawing of `pieces` joined, named after `path`, as create_from_pieces
  // reads it: the first `head_pieces` are the head, the arc blocks and the
  // library blocks, the rest the entities' pieces the stream was told of.
  std::unique_ptr<DXF_Object> finish(const std::string& path, std::span<const std::string_view> pieces,
                                     std::size_t head_pieces, platform::Messages* messages);
  // Whether the last finish() took the entities read while they were written.
  bool streamed() const { return streamed_; }
  // How many entities the parts taken by the last finish() took from the
  // values their writer wrote them from, not reading their first groups back.
  std::size_t written_taken() const { return written_taken_; }

private:
  struct Piece {
    std::string_view bytes;
    std::span<const WrittenEntity> written;
    std::size_t at = 0;  // its place in the buffer
    bool arrived = false;
    bool copied = false;
  };
  // Under the lock: each piece that came, in order, gets its place and a job
  // that copies it there.
  void place(std::vector<std::function<void()>>& jobs);
  // Under the lock: the parts that the copies made so far can hold.
  void begin_parts(std::vector<std::function<void()>>& jobs);
  // Runs the jobs on the pool (outside the lock: a job may run here), as
  // many at once as the reader may.
  void launch(std::vector<std::function<void()>>& jobs);
  void run_job(std::function<void()> job);
  void copied(std::size_t index);
  void wait_all();
  // Where the records of ENTITIES begin in the first `n` bytes of the buffer.
  std::optional<std::size_t> entities_start(std::size_t n) const;

  DXF_read_buffer& buffer_;
  std::size_t part_bytes_;
  std::unique_ptr<DXF_Reader> reader_;  // has read the head (its text); reads the rest in finish()
  bool head_read_ = false;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t running_ = 0;  // jobs begun and not yet ended
  // Jobs waiting for one of the threads this reader may take: the pool keeps
  // threads free for the writer's own work.
  std::deque<std::function<void()>> waiting_;
  std::size_t threads_ = 1;
  std::vector<Piece> pieces_;
  std::size_t placed_ = 0;      // leading pieces placed
  std::size_t placed_end_ = 0;  // the bytes they take
  std::size_t copied_ = 0;      // leading pieces copied
  std::size_t available_ = 0;   // the bytes they take
  std::optional<std::size_t> first_;  // where the records of ENTITIES begin
  std::size_t next_begin_ = 0;        // where the next part begins
  std::vector<std::unique_ptr<DXF_Reader>> parts_;
  std::size_t written_taken_ = 0;
  // Hands `part` the entities written from values in what it reads.
  void give_written(DXF_Reader& part) const;
  bool single_ = false;  // the first piece was the last
  bool broken_ = false;
  bool streamed_ = false;
};

// The drawing read from the DXF file `path`, named after the file's name; the
// report (when given) tells what the read met. A file that cannot be opened
// gives an empty drawing named `path` and a report with that message.
std::unique_ptr<DXF_Object> create_from_file(const std::string& path, platform::Messages* messages,
                                             DXF_read_report* report = nullptr, bool collect_texts = false);

// The drawing of the bytes of `pieces` joined, as create_from_file reads a
// file `path` holding them (and named the same), read into `reuse` when given.
std::unique_ptr<DXF_Object> create_from_pieces(const std::string& path, std::span<const std::string_view> pieces,
                                               platform::Messages* messages, DXF_read_buffer* reuse = nullptr);

// Decodes the "\U+XXXX" escapes of a UTF-8 text.
std::string decode_unicode_escapes(std::string_view text);

}  // namespace zen
