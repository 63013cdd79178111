<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>DebugStore</name>
        <message>
            <source>Receive</source>
            <translation>接收</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>发送</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Data View</source>
            <translation>数据视图</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>曲线视图</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>状态视图</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>额定视图</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>短信</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>报警提示对话框</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>主窗口</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通信状态</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>输入异常电压</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>电池电压</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>电池容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>剩余时间</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>蜂鸣器告警</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>蜂鸣器关闭</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>蜂鸣器开启</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>关机激活</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>正在测试</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPS类型</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>在线式</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>后备式</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS状态</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS工作模式</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>逆变模式</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降压激活</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>市电状态</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>市电故障</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>额定电压</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>额定电流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>频率</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>制造商</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPS型号</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相输入电压</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相输入电压</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相输入电压</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相旁路电压</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相旁路电压</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相旁路电压</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相输出电压</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相输出电压</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相输出电压</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相负载</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相负载</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相负载</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>剩余时间</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充电电流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路频率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>输出频率</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器状态</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止运行</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>运行中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>电池充电状态</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>浮充</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>均充</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>系统状态</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>后备</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三进三出</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三进单出</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>电池低压关机</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相序错误</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>逆变器状态</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>静态开关状态</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>旁路交流状态</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>异常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>旁路断路器状态</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>断开</translation>
        </message>
        <message>
            <source>On</source>
            <translation>闭合</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>旁路频率异常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短路关机</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>过温关机</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障关机</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>过载关机</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>旁路断路器闭合关机</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流过压关机</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>紧急关机</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>故障</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流电压</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流频率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路电压</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>额定功率</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>蜂鸣器告警关闭</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>蜂鸣器告警开启</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>关机模式解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>关机模式激活</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>测试结束</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>测试开始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>在线式UPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>后备式UPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPS逆变模式</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPS旁路模式</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>电池电压正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>市电供电正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>市电供电故障</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止运行</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器运行</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>电池浮充</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>电池均充</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>系统市电正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>系统后备供电</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三进三出</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三进单出</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>电池正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>电池低压关机解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>电池低压关机</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相序错误解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相序错误</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>逆变器停止运行</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>逆变器运行</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>静态开关处于旁路</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>静态开关处于逆变</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>旁路交流异常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>旁路交流正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>旁路断路器断开</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>旁路断路器闭合</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>旁路频率正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>旁路频率异常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短路关机解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短路关机</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>过温关机解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>过温关机</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障关机解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障关机</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>过载关机解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>过载关机</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>旁路断路器闭合关机解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>旁路断路器闭合关机</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流过压解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流过压</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>紧急关机解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>紧急关机</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>市电故障</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>关机解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>关机激活</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>电池测试命令</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>蜂鸣器关闭命令</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>取消测试命令</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>取消关机命令</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPS关机命令</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPS待机命令</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>定时开启UPS命令</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>定时关闭UPS命令</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>定时测试命令</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS已连接</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未连接</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>这是测试短信!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>这是测试邮件</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>关闭操作系统</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>打开失败</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通信端口已关闭</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>串口打开失败,调制解调器未连接</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>调制解调器连接失败</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>调制解调器连接成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>开启UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>关闭操作系统和UPS</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>UPS自检至电池电压低</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自检10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自检</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每周</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>电池节数</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>电池组数</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>单体电池节数</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>电池安装日期</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>电池额定容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>单体电池高压(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>单体电池低压终止电压(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>单体电池放电终止电压(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>单体电池充满电压(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>参数设置</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>定时计划</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>日志文件</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>关机记录</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>日程管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 控制</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>About</source>
            <translation>关于</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;无通信&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;正在连接&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信失败&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;打开失败&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>电池放电时间</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>关闭操作系统倒计时</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>电池剩余时间</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>运行时间:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>端口:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>端口:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>端口:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>运行时间:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串口关闭</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串口打开失败</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>调制解调器连接失败</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>调制解调器连接成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>短信:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>关于(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>恢复(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>退出(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>Do you want to exit </source>
            <translation>您确定要退出 </translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>无法关闭操作系统：%1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>程序已经在运行!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>无法打开锁文件 %1：%2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>无法锁定锁文件 %1：%2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>窗口</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>关闭操作系统倒计时:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>向导</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>监控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信端口:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>电池节数:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(输入范围:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>设置向导</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>单相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>单相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click Next to continue.</source>
            <translation>本向导用于设置通信参数和电池节数,请点击"下一步"继续。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>如需详细设置某项功能或参数,请点击上方相应的按钮。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通信协议包括单相串口协议、三相串口协议、本公司单相USB协议、本公司三相USB协议和Quorral单相USB协议。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>对于在线式UPS,需要设置电池节数以计算电池总电压。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>日志文件 %1 无法使用(%2),且无法移到一旁(%3);其记录继续等待。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>日志文件 %1 无法使用(%2);已将其移到一旁并改名为 %3,并新建了文件。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>日志记录 %1 已丢弃:%2 拒绝写入该记录(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>无法运行关机命令（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>关机命令未在 %1 秒内结束</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>关机命令崩溃</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>关机命令以状态 %1 退出</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>输入</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>输出</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>旁路</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>输入信息</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>输出信息</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>旁路信息</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>负载</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>无通信</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在连接</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通信失败</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在断开</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状态</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>负载百分比</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>输出频率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路电压</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路频率</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>无通信</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在连接</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失败</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在断开</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>状态</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>告警</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状态</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>电池状态</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>电池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市电模式</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>电池正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>设备信息</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>额定信息</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>输出来源</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>电池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市电模式</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>设备信息</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>额定信息</translation>
        </message>
    </context>
</TS>
